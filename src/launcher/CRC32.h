#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace client::launcher {

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320, start value
// all ones, final inversion) over the bytes passed so far; 0 for none.
class CRC32 {
public:
    // Adds bytes[range[0], range[1]): a start of 0 is the beginning, an end
    // of 0 the buffer's length; the second number is an end, not a length.
    // Positions beyond the buffer are held to it.
    void update(std::span<const uint8_t> bytes, std::array<size_t, 2> range = {0, 0});
    uint32_t getValue() const { return value_; }
    void reset() { value_ = 0; }

private:
    uint32_t value_ = 0;
};

} // namespace client::launcher
