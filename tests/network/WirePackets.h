#pragma once
// Packets built by hand with zlib's one-shot calls, independent of the
// client's codec, for the network and pump tests.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <zlib.h>

namespace wiretest {

using Bytes = std::vector<uint8_t>;

inline void putI32(Bytes& b, int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

inline void pad8(Bytes& b)
{
    while (b.size() % 8) b.push_back(0);
}

// cmd, subcmd and the fields.
inline Bytes body(int number, const Bytes& fields = {})
{
    // Room for all of it first: GCC's array-bounds check misreads the growth
    // of a vector made from the two head bytes when the fields go after them.
    Bytes b;
    b.reserve(2 + fields.size());
    b.push_back(static_cast<uint8_t>(number >> 8));
    b.push_back(static_cast<uint8_t>(number & 0xFF));
    b.insert(b.end(), fields.begin(), fields.end());
    return b;
}

inline Bytes plainPacket(const Bytes& msgBody)
{
    Bytes p;
    putI32(p, static_cast<int32_t>(msgBody.size()));
    p.push_back(0);
    p.push_back(0);
    p.insert(p.end(), msgBody.begin(), msgBody.end());
    pad8(p);
    return p;
}

inline Bytes deflated(const Bytes& data)
{
    uLongf n = compressBound(static_cast<uLong>(data.size()));
    Bytes out(n);
    compress2(out.data(), &n, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    out.resize(n);
    return out;
}

inline Bytes inflated(const uint8_t* data, size_t len, size_t expected)
{
    Bytes out(expected + 16);
    uLongf n = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &n, data, static_cast<uLong>(len)) != Z_OK) return {};
    out.resize(n);
    return out;
}

// declared < 0 means the true length of the body.
inline Bytes compressedPacket(const Bytes& msgBody, int32_t declared = -1, uint8_t flag = 128)
{
    Bytes z = deflated(msgBody);
    Bytes p;
    putI32(p, static_cast<int32_t>(z.size()));
    p.push_back(0);
    p.push_back(flag);
    putI32(p, declared < 0 ? static_cast<int32_t>(msgBody.size()) : declared);
    p.insert(p.end(), z.begin(), z.end());
    pad8(p);
    return p;
}

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace wiretest
