#pragma once
#include <string>
#include <string_view>

#include "platform/Files.h"

namespace client::ostrel {

// The device bridge's Base64 (standard alphabet, "=" padding, texts as
// UTF-8). Decoding is lenient: a character outside the alphabet counts as 0,
// so a damaged log line still decodes to something.
class Base64 {
public:
    Base64() = delete;
    static constexpr const char* version = "2.0.0";
    static std::string encode(std::string_view text);
    static std::string encodeByteArray(const platform::Bytes& bytes);
    static std::string decode(std::string_view text);
    static platform::Bytes decodeToByteArray(std::string_view text);
};

} // namespace client::ostrel
