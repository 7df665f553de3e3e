#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace client {

// One argument of sprintf / formatString: a text, a whole number, a number
// with decimals or a flag.
class FormatArg {
public:
    using Value = std::variant<std::string, int64_t, double, bool>;

    FormatArg(std::string s) : v_(std::move(s)) {}
    FormatArg(std::string_view s) : v_(std::string(s)) {}
    FormatArg(const char* s) : v_(std::string(s ? s : "")) {}
    FormatArg(bool b) : v_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T n) : v_(static_cast<int64_t>(n)) {}
    template <std::floating_point T>
    FormatArg(T d) : v_(static_cast<double>(d)) {}

    // "%s": texts as they are, whole numbers in decimal, other numbers in
    // their shortest exact form (1.5, 3), flags as "true" / "false".
    std::string asText() const;
    // "%d": the whole part; a text is read as a number (0 when it is none).
    int64_t asInteger() const;
    // "%f": the number; a text is read as a number (0 when it is none).
    double asDouble() const;

    const Value& value() const { return v_; }

private:
    Value v_;
};

} // namespace client
