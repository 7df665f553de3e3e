#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "network/StructBase.h"

namespace client {

// Checked reading of a message's variable tail, little-endian. Every read and
// every count is checked against the bytes left before anything is read or
// allocated; a shortfall throws StructError naming what was being read, which
// drops that one message.
//
//     int read(ReadData data) override
//     {
//         int n = Struct::read(data);
//         if (!data) return n;
//         WireReader r(*data, n);
//         size_t count = r.checkCount(GetInt("nCount"), stItem::SIZE, "items");
//         for (size_t i = 0; i < count; ++i) r.record(*m_items.emplace_back(...));
//         return n;
//     }
class WireReader {
public:
    explicit WireReader(ByteSpan data, size_t position = 0);

    size_t position() const { return pos_; }
    size_t remaining() const { return data_.size() - pos_; }
    // The bytes from the position on.
    ByteSpan rest() const { return data_.subspan(pos_); }

    // Throws unless n bytes are left.
    void need(size_t n, std::string_view what) const;
    // A count from the wire for records of elemSize bytes each: throws when it
    // is negative or the records cannot fit in the bytes left; else the count.
    size_t checkCount(int64_t count, size_t elemSize, std::string_view what) const;

    int8_t i8();
    uint8_t u8();
    int16_t i16();
    uint16_t u16();
    int32_t i32();
    uint32_t u32();
    int64_t i64();
    float f32();
    double f64();
    ByteSpan bytes(size_t n, std::string_view what = "bytes");
    // n bytes of GB2312, ended by the first zero byte inside them, as UTF-8.
    std::string text(size_t n, std::string_view what = "text");
    void skip(size_t n, std::string_view what = "bytes");
    // Fills a record from the position (which must hold the whole record) and
    // moves past it.
    void record(StructBase& rec, std::string_view what = "record");

private:
    ByteSpan data_;
    size_t pos_;
};

} // namespace client
