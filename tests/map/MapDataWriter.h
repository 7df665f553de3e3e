#pragma once
// Map data files for tests, the benchmark and fuzz seeds: the 48-byte header
// and the flag words column by column, deflated as one zlib stream. Written
// apart from the reader so that a fault in one does not hide in the other.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace client::testing {

inline std::vector<uint8_t> mapDataInflated(int16_t width, int16_t height, const std::function<int16_t(int, int)>& flag,
                                            int extraBytes = 0) {
    std::vector<uint8_t> out(48, 0);
    std::memcpy(out.data(), "MAPD", 4);
    const float version = 1.0f;
    std::memcpy(out.data() + 4, &version, 4);
    auto put16 = [&](size_t at, int16_t v) {
        out[at] = uint8_t(uint16_t(v) & 0xFF);
        out[at + 1] = uint8_t(uint16_t(v) >> 8);
    };
    put16(42, width);
    put16(44, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const int16_t f = flag(x, y);
            out.push_back(uint8_t(uint16_t(f) & 0xFF));
            out.push_back(uint8_t(uint16_t(f) >> 8));
        }
    if (extraBytes < 0) out.resize(out.size() - size_t(-extraBytes));
    for (int i = 0; i < extraBytes; ++i) out.push_back(0);
    return out;
}

inline std::vector<uint8_t> deflateBytes(const std::vector<uint8_t>& plain) {
    uLongf size = compressBound(uLong(plain.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, plain.data(), uLong(plain.size()), 6);
    out.resize(size);
    return out;
}

inline std::vector<uint8_t> mapDataFile(int16_t width, int16_t height, const std::function<int16_t(int, int)>& flag,
                                        int extraBytes = 0) {
    return deflateBytes(mapDataInflated(width, height, flag, extraBytes));
}

} // namespace client::testing
