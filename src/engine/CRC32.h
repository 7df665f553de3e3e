#pragma once
#include <cstdint>
#include <span>

namespace client {

// The standard CRC-32 (zlib's, the value the file manifests carry), over
// several pieces.
class CRC32 {
public:
    // Adds bytes[first, end); positions beyond the bytes are held to them.
    void update(std::span<const uint8_t> bytes, size_t first, size_t end);
    void update(std::span<const uint8_t> bytes) { update(bytes, 0, bytes.size()); }
    uint32_t getValue() const { return value_; }
    void reset() { value_ = 0; }

private:
    uint32_t value_ = 0;
};

} // namespace client
