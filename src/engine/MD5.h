#pragma once
#include <string>
#include <string_view>

namespace client {

class MD5 {
public:
    MD5() = delete;
    // MD5 (RFC 1321) of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string hash(std::string_view text);
};

} // namespace client
