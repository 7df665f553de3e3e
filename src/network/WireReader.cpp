/*
 * Reads little-endian values from a borrowed byte span through one moving position. The readers
 * check the bytes left through need() before they touch the data, and move the position only
 * afterwards, so a throw leaves it where it was. The signed and floating-point readers reinterpret
 * the bits that an integer reader returns.
 */
#include "network/WireReader.h"

#include <bit>
#include <cstring>

#include "platform/Gb2312.h"

namespace client {

// A start past the end is clamped to it, so remaining() gives 0 instead of wrapping around.
WireReader::WireReader(ByteSpan data, size_t position) : data_(data), pos_(std::min(position, data.size())) {}

void WireReader::need(size_t n, std::string_view what) const
{
    // Comparing with remaining() avoids the sum pos_ + n, which could overflow for a huge n.
    if (n > remaining())
        throw StructError("message too short for " + std::string(what) + ": needs " + std::to_string(n) +
                          " bytes at offset " + std::to_string(pos_) + ", " + std::to_string(remaining()) + " left");
}

size_t WireReader::checkCount(int64_t count, size_t elemSize, std::string_view what) const
{
    if (count < 0) throw StructError("negative count " + std::to_string(count) + " of " + std::string(what));
    const uint64_t c = static_cast<uint64_t>(count);
    // Dividing avoids an overflowing product: with 10 bytes left and 4-byte records, 10 / 4 = 2,
    // so a count of 3 throws. An elemSize of 0 skips this test, leaving only the sign check.
    if (elemSize != 0 && c > remaining() / elemSize)
        throw StructError("count " + std::to_string(count) + " of " + std::string(what) + " (" +
                          std::to_string(elemSize) + " bytes each) exceeds the " + std::to_string(remaining()) +
                          " bytes left");
    return static_cast<size_t>(c);
}

namespace {
uint64_t le(const uint8_t* p, int width)
{
    uint64_t v = 0;
    // Starts at the highest byte: 34 12 gives 0x12, then 0x1234, whatever the host's byte order.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
} // namespace

int8_t WireReader::i8() { return static_cast<int8_t>(u8()); }

uint8_t WireReader::u8()
{
    need(1, "u8");
    return data_[pos_++];
}

int16_t WireReader::i16() { return static_cast<int16_t>(u16()); }

uint16_t WireReader::u16()
{
    need(2, "u16");
    auto v = static_cast<uint16_t>(le(data_.data() + pos_, 2));
    pos_ += 2;
    return v;
}

int32_t WireReader::i32() { return static_cast<int32_t>(u32()); }

uint32_t WireReader::u32()
{
    need(4, "u32");
    auto v = static_cast<uint32_t>(le(data_.data() + pos_, 4));
    pos_ += 4;
    return v;
}

int64_t WireReader::i64()
{
    need(8, "i64");
    auto v = static_cast<int64_t>(le(data_.data() + pos_, 8));
    pos_ += 8;
    return v;
}

float WireReader::f32() { return std::bit_cast<float>(u32()); }

double WireReader::f64() { return std::bit_cast<double>(static_cast<uint64_t>(i64())); }

ByteSpan WireReader::bytes(size_t n, std::string_view what)
{
    need(n, what);
    // A view into the message, not a copy, so it must not outlive the buffer.
    ByteSpan out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
}

std::string WireReader::text(size_t n, std::string_view what)
{
    ByteSpan b = bytes(n, what);
    const char* p = reinterpret_cast<const char*>(b.data());
    // strnlen stops at n when there is no zero byte; the position has already passed all n bytes
    // either way.
    return platform::gb2312ToUtf8(std::string_view(p, strnlen(p, b.size())));
}

void WireReader::skip(size_t n, std::string_view what)
{
    need(n, what);
    pos_ += n;
}

void WireReader::record(StructBase& rec, std::string_view what)
{
    need(static_cast<size_t>(rec.size()), what);
    // Advances by what read() returns, which may differ from the size() checked above.
    pos_ += static_cast<size_t>(rec.read(rest()));
}

} // namespace client
