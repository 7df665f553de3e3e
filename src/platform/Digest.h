#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace client::platform {

// The standard CRC-32 (zlib's; the value the file manifests carry).
uint32_t crc32(const void* data, size_t size, uint32_t previous = 0);
inline uint32_t crc32(std::string_view s) { return crc32(s.data(), s.size()); }
inline uint32_t crc32(const Bytes& b) { return crc32(b.data(), b.size()); }

// A CRC-32 over several pieces.
class Crc32 {
public:
    void update(const void* data, size_t size) { value_ = crc32(data, size, value_); }
    uint32_t value() const { return value_; }
    void reset() { value_ = 0; }

private:
    uint32_t value_ = 0;
};

// MD5 of the bytes as 32 lower-case hexadecimal digits.
std::string md5Hex(const void* data, size_t size);
inline std::string md5Hex(std::string_view s) { return md5Hex(s.data(), s.size()); }

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding).
std::string base64Encode(const void* data, size_t size);
inline std::string base64Encode(std::string_view s) { return base64Encode(s.data(), s.size()); }
inline std::string base64Encode(const Bytes& b) { return base64Encode(b.data(), b.size()); }
// nullopt when the text is not Base64. Line breaks are skipped; missing
// padding is accepted.
std::optional<Bytes> base64Decode(std::string_view text);

} // namespace client::platform
