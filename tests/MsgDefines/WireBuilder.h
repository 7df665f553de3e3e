#pragma once
// Little-endian bytes written by hand, independent of the record model, for
// the tests of the wire records and world messages.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace wiretest {

using Bytes = std::vector<uint8_t>;

class Wire {
public:
    Wire& u8(uint32_t v) { return le(v, 1); }
    Wire& i8(int32_t v) { return le(static_cast<uint64_t>(v), 1); }
    Wire& i16(int32_t v) { return le(static_cast<uint64_t>(v), 2); }
    Wire& i32(int64_t v) { return le(static_cast<uint64_t>(v), 4); }
    Wire& u32(uint64_t v) { return le(v, 4); }
    Wire& i64(uint64_t v) { return le(v, 8); }
    Wire& raw(const Bytes& b)
    {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    Wire& raw(const std::string& s) { return raw(Bytes(s.begin(), s.end())); }
    // A fixed-length text field: the bytes, then zeros up to n.
    Wire& text(const std::string& gb, size_t n)
    {
        Bytes b(gb.begin(), gb.end());
        b.resize(n, 0);
        return raw(b);
    }
    Wire& zeros(size_t n) { return raw(Bytes(n, 0)); }

    const Bytes& bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    Wire& le(uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes bytes_;
};

// A received message buffer as the connection queues it from a plain packet:
// the 6-byte head (body length, type, flag 0), cmd, subcmd, the fields, then
// zero padding to a multiple of 8.
inline Bytes received(int number, const Bytes& fields, bool pad = true)
{
    Wire w;
    w.i32(static_cast<int64_t>(fields.size()) + 2).u8(0).u8(0).u8(static_cast<uint32_t>(number >> 8)).u8(
        static_cast<uint32_t>(number & 0xFF));
    w.raw(fields);
    Bytes out = w.bytes();
    if (pad)
        while (out.size() % 8) out.push_back(0);
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace wiretest
