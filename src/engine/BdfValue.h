#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace client {

// One cell of a configuration row as the reader gives it: a number, a text or
// nothing (an empty cell, or a column the table does not have). A text value
// views memory of its container; copy it with asText() to keep it.
class BdfValue {
public:
    enum class Kind : uint8_t { Empty, Int, Real, Text };

    BdfValue() = default;
    static BdfValue ofInt(int64_t v);
    static BdfValue ofReal(double v);
    static BdfValue ofText(std::string_view v);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty || (kind_ == Kind::Text && text_.empty()); }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Real; }

    // Whole number: numbers are truncated, texts are read from their leading
    // digits like the users' integer conversion ("12" and "12abc" give 12),
    // anything else gives 0.
    int64_t asInt() const;
    // Decimal text for numbers (shortest form that reads back: 5, 0.25), the
    // text itself for texts, "" for an empty value.
    std::string asText() const;
    std::string_view textView() const { return text_; } // only for Text values
    double asReal() const;

    // True when the value is `n` as a number or as its decimal text ("1" and 1).
    bool equalsNumber(int64_t n) const;

private:
    Kind kind_ = Kind::Empty;
    int64_t int_ = 0;
    double real_ = 0;
    std::string_view text_;
};

} // namespace client
