/*
 * Reads a whole number from the start of a text in two steps: leadingInteger scans it into 64
 * bits, and getIntFromXmlString then fits the result into an int. Whatever follows the number is
 * ignored, so "12px" gives 12.
 */
#include "engine/VzXmlParse.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace client {

std::optional<int64_t> VzXmlParse::leadingInteger(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    // "0x" counts as a prefix only when a hexadecimal digit follows; "0xg" is read as decimal 0,
    // stopping at the x.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
        base = 16;
        i += 2;
    }
    const size_t start = i;
    // Saturates instead of overflowing: a huge number is as good as the biggest.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / 16;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else break;
        // A step is taken only while v is below the maximum / 16, so v * 16 + 15 still fits; later
        // digits are consumed but dropped.
        if (v < kMax) v = v * base + d;
    }
    if (i == start) return std::nullopt;
    return negative ? -v : v;
}

// "0xFFFFFFFF" comes out as -1, while "4294967296", one more, is clamped to the largest int.
int VzXmlParse::getIntFromXmlString(std::string_view text) {
    const auto v = leadingInteger(text);
    if (!v) return 0;
    // Hexadecimal colours above 0x7FFFFFFF keep their bit pattern.
    if (*v > std::numeric_limits<int>::max() && *v <= int64_t(std::numeric_limits<uint32_t>::max()))
        return static_cast<int>(static_cast<uint32_t>(*v));
    return static_cast<int>(std::clamp<int64_t>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int VzXmlParse::getIntFromXmlString(const pugi::xml_attribute& attribute) {
    return attribute ? getIntFromXmlString(attribute.value()) : 0;
}

} // namespace client
