#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace client {

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding) of texts and bytes.
class Base64 {
public:
    Base64() = delete;
    // The text's UTF-8 bytes, encoded.
    static std::string encode(std::string_view text);
    static std::string encodeBytes(const platform::Bytes& bytes);
    // The decoded bytes as text; empty (and a log line) when it is not Base64.
    static std::string decode(std::string_view text);
    // nullopt (and a log line) when it is not Base64.
    static std::optional<platform::Bytes> decodeToByteArray(std::string_view text);
};

} // namespace client
