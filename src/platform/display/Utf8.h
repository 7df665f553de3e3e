#pragma once
#include <string>
#include <string_view>

namespace client::platform {

// Reading and writing UTF-8 code points for the text classes. Broken bytes
// read as U+FFFD, one byte at a time, so no input can stall or overrun.
class Utf8 {
public:
    // The code point at pos; pos moves past it. pos must be < s.size().
    static char32_t next(std::string_view s, size_t& pos);
    static void append(std::string& out, char32_t cp);
    // How many characters the text holds: its bytes that do not continue a sequence.
    static size_t count(std::string_view s);
};

} // namespace client::platform
