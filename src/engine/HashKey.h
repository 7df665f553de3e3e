#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// A key of HashMap: a whole number or a text. A number and its decimal text
// are the same key (5 and "5"), so the key is held as that text.
class HashKey {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    HashKey(T n) : text_(std::to_string(n)) {}
    HashKey(std::string text) : text_(std::move(text)) {}
    HashKey(std::string_view text) : text_(text) {}
    HashKey(const char* text) : text_(text ? text : "") {}

    const std::string& text() const { return text_; }
    // True when the text is the decimal form of a whole number (what a number
    // key turns into): "-12", "0", "7"; not "07", "+7" or "1.5".
    bool isNumber() const;
    // The number, or 0 when the key is not one.
    int64_t number() const;

    friend bool operator==(const HashKey& a, const HashKey& b) { return a.text_ == b.text_; }
    friend bool operator<(const HashKey& a, const HashKey& b);

private:
    std::string text_;
};

} // namespace client
