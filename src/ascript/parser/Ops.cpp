/*
 * Gives script values their meaning: conversion to number, 32-bit integer and text, the operators,
 * member access, calls and enumeration. The conversions sit at the bottom; operators turn
 * reference values into text and then work on the plain values. Member access and calls switch on
 * the holder's type, and a built-in method is either run directly by callMember or handed out by
 * getMember as a function bound to its holder. Long work is charged to the step budget and growing
 * texts and arrays are measured against Limits, with failures thrown as ScriptError. The set
 * behind printing() and the counters in RunState are shared state that must be restored when an
 * error passes through.
 */
#include "ascript/parser/Ops.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "ascript/parser/DY.h"

namespace client::ascript {

// Gives back one level of RunState nesting before throwing, because control does not return from
// the throw and the counter would stay one too high.
void StepGuard::fail(const char* what)
{
    --RunState::current().nesting;
    throw ScriptError(ScriptError::Kind::Limit, what);
}

namespace ops {

// Being noreturn lets callMember end in a raise without a return value after it.
[[noreturn]] void raise(const std::string& message) { throw ScriptError(ScriptError::Kind::Runtime, message); }

// n counts bytes, not characters, and a text exactly as long as the limit still passes.
void checkTextLength(size_t n)
{
    if (n > Limits::current().maxTextLength) throw ScriptError(ScriptError::Kind::Limit, "文本超出长度上限");
}

void checkArrayLength(size_t n)
{
    if (n > Limits::current().maxArrayLength) throw ScriptError(ScriptError::Kind::Limit, "数组超出长度上限");
}

// ---------------------------------------------------------------- numbers and texts

std::string numberText(double n)
{
    // NaN has to be caught first: its comparisons below are false, so it would run on into the
    // digit formatting.
    if (std::isnan(n)) return "NaN";
    // Negative zero equals zero too, so it prints as "0" without a sign.
    if (n == 0) return "0";
    // From here on n is positive. Negative infinity also takes this path and comes out as
    // "-Infinity".
    if (n < 0) return "-" + numberText(-n);
    if (std::isinf(n)) return "Infinity";
    char buf[64];
    // Whole numbers below 2^53 print as their digits.
    if (n < 9007199254740992.0 && std::trunc(n) == n) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(n));
        return std::string(buf, r.ptr);
    }
    // Without a precision, to_chars gives the shortest digits that read back as the same double.
    // The scientific form is used only to obtain digits and exponent, which are laid out anew
    // below.
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The text after the 'e' carries its own sign, as in "-07", and atoi reads it as -7.
    const int exp = std::atoi(sci.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    // nexp is the number of digits that stand before the decimal point; zero or less means the
    // value starts with "0." and perhaps more zeros.
    const int nexp = exp + 1;
    // A whole number is padded with zeros: 1e20 has the digit "1" and nexp 21, so 20 zeros follow.
    // 1e21 has nexp 22 and goes on to the exponent form "1e+21".
    if (k <= nexp && nexp <= 21) return digits + std::string(static_cast<size_t>(nexp - k), '0');
    // The point falls inside the digits: 123.45 has digits "12345" and nexp 3, which gives "123"
    // and "45".
    if (0 < nexp && nexp <= 21) return digits.substr(0, static_cast<size_t>(nexp)) + "." + digits.substr(static_cast<size_t>(nexp));
    // Small fractions are written out: 0.00001234 has digits "1234" and nexp -4, so four zeros
    // follow "0.". 1.5e-7 has nexp -6 and keeps its exponent.
    if (-6 < nexp && nexp <= 0) return "0." + std::string(static_cast<size_t>(-nexp), '0') + digits;
    std::string out(1, digits[0]);
    if (k > 1) out += "." + digits.substr(1);
    out += exp > 0 ? "e+" : "e-";
    out += std::to_string(std::abs(exp));
    return out;
}

namespace {

// Tells whether a blank starts at byte i, which must lie inside s, and sets len to its size in
// bytes. Besides ASCII white space it knows the no-break space (C2 A0) and the ideographic space
// (E3 80 80). len is left alone when the answer is false.
bool isSpaceAt(std::string_view s, size_t i, size_t& len)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        len = 1;
        return true;
    }
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
        len = 2;
        return true;
    }
    if (c == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 && static_cast<unsigned char>(s[i + 2]) == 0x80) {
        len = 3;
        return true;
    }
    return false;
}

// The result is a view into the caller's bytes, so it must not outlive them.
std::string_view trim(std::string_view s)
{
    size_t len = 0;
    size_t b = 0;
    while (b < s.size() && isSpaceAt(s, b, len)) b += len;
    s.remove_prefix(b);
    // trailing: ASCII white space and the two wide blanks
    for (;;) {
        // strchr also finds the terminating zero of its list, so a zero byte at the end of s has
        // to be excluded by hand or it would be trimmed as a blank.
        if (!s.empty() && std::strchr(" \t\n\r\v\f", s.back()) && s.back() != '\0') {
            s.remove_suffix(1);
            continue;
        }
        // The wide blanks are matched as whole sequences, since cutting off a lone trailing byte
        // could split another character.
        if (s.size() >= 2 && static_cast<unsigned char>(s[s.size() - 2]) == 0xC2 && static_cast<unsigned char>(s.back()) == 0xA0) {
            s.remove_suffix(2);
            continue;
        }
        if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") {
            s.remove_suffix(3);
            continue;
        }
        break;
    }
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the longest decimal literal at the start of s (sign, digits,
// fraction, exponent); 0 when there is none.
size_t decimalPrefix(std::string_view s)
{
    // Accepts forms such as "5." and ".5", and stops at the first byte that does not fit, so
    // "12px" gives 2.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    // A sign or a point without a digit is no number.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t ed = 0;
        while (j < s.size() && isDigit(s[j])) ++j, ++ed;
        // The exponent counts only when it has a digit: "12e3" gives 4, while "1e+" gives 1 and
        // leaves "e+" unread.
        if (ed) i = j;
    }
    return i;
}

// Expects text that decimalPrefix accepted in full. The sign is taken off first because from_chars
// does not accept a leading plus.
double parseDecimal(std::string_view s)
{
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    std::string t(s);
    // A bare point at either end is normalized, ".5" to "0.5" and "5." to "5".
    if (!t.empty() && t[0] == '.') t.insert(t.begin(), '0');
    if (!t.empty() && t.back() == '.') t.pop_back();
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) v = std::numeric_limits<double>::infinity();
    return neg ? -v : v;
}

// len tells the outcome: the bytes matched, sign included, or 0 when the text does not begin with
// Infinity. The returned 0 means nothing by itself.
double infinityPrefix(std::string_view s, size_t& len)
{
    size_t i = 0;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    if (s.substr(i, 8) == "Infinity") {
        len = i + 8;
        return sign * std::numeric_limits<double>::infinity();
    }
    len = 0;
    return 0;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 lies above every radix in use, so the caller's range test also rejects characters that
    // are not digits.
    return 99;
}

} // namespace

// The whole trimmed text must be a number: "12" gives 12 and "12px" gives NaN, because
// decimalPrefix covers only two of its four bytes. Empty or blank text gives 0.
double stringToNumber(std::string_view s)
{
    chargeBytes(s.size());
    s = trim(s);
    if (s.empty()) return 0;
    // Hexadecimal needs at least one digit and takes no sign: "0x1F" gives 31. "0x" alone falls
    // through to the decimal rule, which matches only the "0", and ends as NaN.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        double v = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const int d = digitValue(s[i]);
            if (d >= 16) return std::nan("");
            v = v * 16 + d;
        }
        return v;
    }
    size_t len = 0;
    const double inf = infinityPrefix(s, len);
    if (len) return len == s.size() ? inf : std::nan("");
    const size_t n = decimalPrefix(s);
    if (n == 0 || n != s.size()) return std::nan("");
    return parseDecimal(s);
}

double toNumber(const Value& v)
{
    switch (v.type()) {
    case VT::Undefined: return std::nan("");
    case VT::Null: return 0;
    case VT::Bool: return v.boolean() ? 1 : 0;
    case VT::Number: return v.number();
    case VT::String: return stringToNumber(v.str());
    // Arrays go through their text: an empty one becomes "" and so 0, one holding 7 becomes 7, and
    // one holding 1 and 2 becomes "1,2" and so NaN. The other reference types give NaN directly.
    case VT::Array: return stringToNumber(toText(v));
    default: return std::nan("");
    }
}

// Wraps modulo 2^32 and then reads the result as signed: 4294967295 gives -1 and 2147483648 gives
// -2147483648.
int32_t toInt32(const Value& v)
{
    const double d = toNumber(v);
    // NaN and the infinities must leave here, as fmod would turn an infinity into NaN and casting
    // that to an integer is undefined.
    if (!std::isfinite(d)) return 0;
    const double t = std::trunc(d);
    const double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first operand, so a negative remainder is moved up by 2^32 before
    // it becomes unsigned.
    uint32_t u = static_cast<uint32_t>(static_cast<int64_t>(m < 0 ? m + 4294967296.0 : m));
    return static_cast<int32_t>(u);
}

namespace {
// Holds the identities of the arrays whose text is being built, by toText or by join. An entry has
// to be erased on every way out, or that array would print as empty from then on.
std::unordered_set<const void*>& printing()
{
    static std::unordered_set<const void*> s;
    return s;
}
} // namespace

std::string toText(const Value& v)
{
    switch (v.type()) {
    case VT::Undefined: return "undefined";
    case VT::Null: return "null";
    case VT::Bool: return v.boolean() ? "true" : "false";
    case VT::Number: return numberText(v.number());
    case VT::String: return v.str();
    // For an array holding 1 and itself, the inner visit finds the identity already in the set and
    // adds nothing, so the text is "1,".
    case VT::Array: {
        // An array that holds itself gives the empty text where it repeats.
        if (!printing().insert(v.identity()).second) return "";
        // The set holds one entry for each array being printed, so its size is the nesting depth.
        // The entry is erased by hand here because the try block below has not begun.
        if (printing().size() > static_cast<size_t>(Limits::current().maxParseDepth)) {
            printing().erase(v.identity());
            throw ScriptError(ScriptError::Kind::Limit, "数组嵌套过深");
        }
        std::string out;
        try {
            const auto& items = v.array()->items;
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                // Items that are not present() add nothing but keep their comma, so 1, null, 2
                // prints as "1,,2".
                if (items[i].present()) out += toText(items[i]);
                // Checking after each item stops the growth early instead of building the complete
                // text first.
                checkTextLength(out.size());
            }
        } catch (...) {
            printing().erase(v.identity());
            throw;
        }
        printing().erase(v.identity());
        chargeBytes(out.size());
        return out;
    }
    case VT::Object: return "[object Object]";
    case VT::Function: return "function Function() {}";
    case VT::Class: return "[class " + v.cls()->name + "]";
    case VT::Instance: return v.instance()->_classname;
    case VT::Native: return v.native()->textForm();
    }
    return "";
}

// A String passes through as it is, so only other types need a conversion.
Value textValue(const Value& v) { return v.isString() ? v : Value(toText(v)); }

// ---------------------------------------------------------------- operators

namespace {
bool isReference(const Value& v)
{
    switch (v.type()) {
    case VT::Array:
    case VT::Object:
    case VT::Function:
    case VT::Class:
    case VT::Instance:
    case VT::Native: return true;
    default: return false;
    }
}
// Operators use this to bring reference values down to text; the rest stay unchanged, so null and
// undefined keep their type.
Value primitive(const Value& v) { return isReference(v) ? Value(toText(v)) : v; }
} // namespace

bool looseEquals(const Value& a, const Value& b)
{
    if (a.type() == b.type()) {
        switch (a.type()) {
        case VT::Undefined:
        case VT::Null: return true;
        case VT::Bool: return a.boolean() == b.boolean();
        // Plain double comparison: NaN differs from itself, and 0 equals negative zero.
        case VT::Number: return a.number() == b.number();
        case VT::String:
            // Texts of different sizes are told apart without reading their bytes, so only equal
            // sizes are charged.
            if (a.str().size() == b.str().size()) chargeBytes(a.str().size());
            return a.str() == b.str();
        default: return a.identity() == b.identity();
        }
    }
    // undefined and null equal each other and no other value. Settling that here keeps null from
    // being compared as the number 0.
    if (!a.present() || !b.present()) return !a.present() && !b.present();
    // A Bool is compared as 1 or 0 in a second pass: true against "1" becomes 1 against "1", and
    // then 1 against 1.
    if (a.isBool()) return looseEquals(Value(a.boolean() ? 1 : 0), b);
    if (b.isBool()) return looseEquals(a, Value(b.boolean() ? 1 : 0));
    if (a.isNumber() && b.isString()) return a.number() == stringToNumber(b.str());
    if (a.isString() && b.isNumber()) return stringToNumber(a.str()) == b.number();
    // A reference meets a plain value as text: an array holding 5 becomes "5", which equals the
    // number 5.
    if (isReference(a) && !isReference(b)) return looseEquals(primitive(a), b);
    if (isReference(b) && !isReference(a)) return looseEquals(a, primitive(b));
    // What remains is two references of different types, which are never equal.
    return false;
}

// Two numbers add directly. Otherwise references become text first, and one text is enough to join
// both sides: an array holding 1 plus 2 gives "12", while null plus 1 gives the number 1.
Value add(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber()) return Value(a.number() + b.number());
    const Value pa = primitive(a);
    const Value pb = primitive(b);
    if (pa.isString() || pb.isString()) {
        std::string out = toText(pa);
        const std::string right = toText(pb);
        // Checked before joining, so a text over the limit is not built.
        checkTextLength(out.size() + right.size());
        out += right;
        return Value(std::move(out));
    }
    return Value(toNumber(pa) + toNumber(pb));
}

// op is a one-character code in which '<' and '>' stand for the shifts, not for comparisons. An
// unknown code gives NaN.
Value arith(char op, const Value& a, const Value& b)
{
    switch (op) {
    case '-': return Value(toNumber(a) - toNumber(b));
    case '*': return Value(toNumber(a) * toNumber(b));
    case '/': return Value(toNumber(a) / toNumber(b));
    // The remainder takes the sign of the left operand, so -5 % 3 is -2, and a zero divisor gives
    // NaN.
    case '%': return Value(std::fmod(toNumber(a), toNumber(b)));
    case '&': return Value(static_cast<double>(toInt32(a) & toInt32(b)));
    case '|': return Value(static_cast<double>(toInt32(a) | toInt32(b)));
    case '<':
        // The shift is done on unsigned bits and cast back, so bits may move into the sign. Only
        // the low five bits of the count matter: 1 shifted by 33 gives 2.
        return Value(static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(toInt32(a)) << (static_cast<uint32_t>(toInt32(b)) & 31))));
    case '>': return Value(static_cast<double>(toInt32(a) >> (static_cast<uint32_t>(toInt32(b)) & 31)));
    default: return Value(std::nan(""));
    }
}

// op is '<', '>' or 'l' for less-or-equal; other codes mean greater-or-equal.
bool compare(char op, const Value& a, const Value& b)
{
    const Value pa = primitive(a);
    const Value pb = primitive(b);
    // Two texts compare byte by byte, so "10" comes before "9". If either side is not a text, both
    // are compared as numbers.
    if (pa.isString() && pb.isString()) {
        chargeBytes(std::min(pa.str().size(), pb.str().size()));
        const int c = pa.str().compare(pb.str());
        switch (op) {
        case '<': return c < 0;
        case '>': return c > 0;
        case 'l': return c <= 0;
        default: return c >= 0;
        }
    }
    // When either number is NaN, all four comparisons are false, so "not less" does not imply
    // "greater or equal".
    const double x = toNumber(pa);
    const double y = toNumber(pb);
    switch (op) {
    case '<': return x < y;
    case '>': return x > y;
    case 'l': return x <= y;
    default: return x >= y;
    }
}

// ---------------------------------------------------------------- texts as code points

namespace {

// The first occurrence of needle in hay at or after byte `from`, npos when
// there is none. Every candidate position and every 64 bytes compared are
// charged, so that a search whose naive cost grows as the product of the two
// lengths is bounded by the step budget rather than running for minutes.
size_t findText(const std::string& hay, const std::string& needle, size_t from)
{
    const size_t n = hay.size();
    const size_t m = needle.size();
    if (from > n) return std::string::npos;
    if (m == 0) return from;
    // from is known not to exceed n here, so the subtraction cannot wrap. The same test makes n -
    // m below valid.
    if (m > n - from) return std::string::npos;
    const char first = needle[0];
    const char* base = hay.data();
    size_t i = from;
    const size_t last = n - m;
    while (i <= last) {
        // memchr jumps to the next possible start and looks no further than the last position
        // where the needle still fits.
        const void* hit = std::memchr(base + i, first, last - i + 1);
        if (!hit) {
            chargeBytes(last - i + 1);
            return std::string::npos;
        }
        const size_t p = static_cast<size_t>(static_cast<const char*>(hit) - base);
        chargeBytes(p - i);
        size_t k = 1;
        while (k < m) {
            const size_t c = std::min<size_t>(64, m - k);
            if (std::memcmp(base + p + k, needle.data() + k, c) != 0) break;
            k += c;
        }
        // A candidate costs at least one step even if it fails at once, so text full of near
        // matches still uses up the budget.
        chargeSteps(1 + static_cast<int64_t>(k / 64));
        if (k >= m) return p;
        i = p + 1;
    }
    return std::string::npos;
}

// The last occurrence of needle in hay that starts at or before byte `from`.
size_t findTextBack(const std::string& hay, const std::string& needle, size_t from)
{
    const size_t n = hay.size();
    const size_t m = needle.size();
    // Has to come before n - m is computed, which would wrap for a needle longer than the text.
    if (m > n) return std::string::npos;
    if (m == 0) return std::min(from, n); // the empty text is found where the search starts
    // Starting no later than n - m keeps the memcmp reads below inside hay.
    size_t p = std::min(from, n - m);
    size_t scanned = 0;
    for (;;) {
        if (hay[p] == needle[0]) {
            // Positions passed without a first-byte match are counted up and charged together when
            // a candidate turns up or the search ends.
            chargeBytes(scanned);
            scanned = 0;
            size_t k = 1;
            while (k < m) {
                const size_t c = std::min<size_t>(64, m - k);
                if (std::memcmp(hay.data() + p + k, needle.data() + k, c) != 0) break;
                k += c;
            }
            chargeSteps(1 + static_cast<int64_t>(k / 64));
            if (k >= m) return p;
        } else {
            ++scanned;
        }
        // p is unsigned, so zero must be tested before the decrement.
        if (p == 0) break;
        --p;
    }
    chargeBytes(scanned);
    return std::string::npos;
}

// ECMA-262 relative index: negative counts from the end; clamped to 0..len.
size_t relIndex(const Value& v, size_t len, bool negFromEnd)
{
    // With length 5, -2 becomes 3 when negatives count from the end and 0 otherwise; 9 becomes 5,
    // and NaN counts as 0. Clamping before the cast keeps it defined for infinities too.
    double d = toNumber(v);
    if (std::isnan(d)) d = 0;
    d = std::trunc(d);
    if (d < 0) d = negFromEnd ? std::max(0.0, static_cast<double>(len) + d) : 0;
    return static_cast<size_t>(std::min(d, static_cast<double>(len)));
}

// A missing argument reads as a default Value, so methods need not check the argument count. That
// value is static because a reference to it is returned.
const Value& arg(std::span<const Value> a, size_t i)
{
    static const Value undef;
    return i < a.size() ? a[i] : undef;
}

// An array index from a key: a whole non-negative number or its canonical text.
bool arrayIndex(const Value& key, size_t& out)
{
    if (key.isNumber()) {
        const double d = key.number();
        // NaN fails the first test, and 2^32 - 1 itself is not an index.
        if (d >= 0 && d < 4294967295.0 && std::trunc(d) == d) {
            out = static_cast<size_t>(d);
            return true;
        }
        return false;
    }
    if (key.isString()) {
        const std::string& s = key.str();
        // Only the canonical spelling counts: "7" is an index, "07" is an ordinary key. The
        // ten-character cap also keeps the sum far below the range of 64 bits.
        if (s.empty() || s.size() > 10 || (s.size() > 1 && s[0] == '0')) return false;
        uint64_t v = 0;
        for (char c : s) {
            if (!isDigit(c)) return false;
            v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        if (v >= 4294967295ull) return false;
        out = static_cast<size_t>(v);
        return true;
    }
    return false;
}

// NaN, as from a missing argument, becomes 0, but infinities pass through. Callers must test or
// clamp the result before casting it.
double charIndex(const Value& v)
{
    const double d = std::trunc(toNumber(v));
    return std::isnan(d) ? 0 : d;
}

// Returns false for an unknown name and leaves out untouched. Scripts count in characters while
// the text is stored in bytes, so positions pass through offset() on the way in and indexAt() on
// the way back.
bool stringMember(const TextRep& t, const std::string& name, std::span<const Value> a, Value& out)
{
    const std::string& s = t.s;
    if (name == "length") {
        out = Value(static_cast<double>(t.length()));
        return true;
    }
    if (name == "toString" || name == "valueOf") {
        out = Value(s);
        return true;
    }
    if (name == "charAt" || name == "charCodeAt") {
        const double i = charIndex(arg(a, 0));
        // A position outside the text is no error: charAt gives the empty text and charCodeAt
        // gives NaN.
        if (i < 0 || i >= static_cast<double>(t.length())) {
            out = name == "charAt" ? Value(std::string()) : Value(std::nan(""));
            return true;
        }
        const size_t k = static_cast<size_t>(i);
        const size_t b = t.offset(k);
        const size_t e = t.offset(k + 1);
        if (name == "charAt") out = Value(s.substr(b, e - b));
        else {
            // the code point of the character
            uint32_t cp = static_cast<unsigned char>(s[b]);
            const size_t len = e - b;
            if (len > 1) {
                // Drops the length marker from the first byte, then each further byte adds six
                // bits. For E4 B8 AD the mask is 0x0F, leaving 4, and the steps give 0x138 and
                // 0x4E2D, which is 20013.
                cp &= (0xFFu >> (len + 1));
                for (size_t j = 1; j < len; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[b + j]) & 0x3Fu);
            }
            out = Value(static_cast<double>(cp));
        }
        return true;
    }
    if (name == "indexOf" || name == "lastIndexOf") {
        const Value needleText = textValue(arg(a, 0));
        const std::string& needle = needleText.str();
        const size_t len = t.length();
        size_t pos = std::string::npos;
        if (name == "indexOf") {
            const double from = std::clamp(charIndex(arg(a, 1)), 0.0, static_cast<double>(len));
            pos = findText(s, needle, t.offset(static_cast<size_t>(from)));
        } else {
            double from = toNumber(arg(a, 1));
            // A missing or NaN start means the end of the text here, whereas charIndex would turn
            // it into 0 and search only the beginning.
            from = std::isnan(from) ? static_cast<double>(len) : std::clamp(std::trunc(from), 0.0, static_cast<double>(len));
            pos = findTextBack(s, needle, t.offset(static_cast<size_t>(from)));
        }
        out = pos == std::string::npos ? Value(-1) : Value(static_cast<double>(t.indexAt(pos)));
        return true;
    }
    // The three differ in their arguments. On "abcdef", substr(-3, 2) takes a start and a length
    // and gives "de"; substring(4, 1) swaps its ends and gives "bcd"; slice(4, 1) gives the empty
    // text.
    if (name == "substr" || name == "substring" || name == "slice") {
        const size_t len = t.length();
        size_t b = 0, e = len;
        if (name == "substr") {
            b = relIndex(arg(a, 0), len, true);
            if (arg(a, 1).present()) {
                double l = std::trunc(toNumber(arg(a, 1)));
                if (std::isnan(l) || l < 0) l = 0;
                e = static_cast<size_t>(std::min(static_cast<double>(len), static_cast<double>(b) + l));
            }
        } else if (name == "substring") {
            b = relIndex(arg(a, 0), len, false);
            e = arg(a, 1).isUndefined() ? len : relIndex(arg(a, 1), len, false);
            if (b > e) std::swap(b, e);
        } else {
            b = relIndex(arg(a, 0), len, true);
            e = arg(a, 1).isUndefined() ? len : relIndex(arg(a, 1), len, true);
            if (e < b) e = b;
        }
        const size_t ob = t.offset(b);
        out = Value(s.substr(ob, t.offset(e) - ob));
        return true;
    }
    if (name == "split") {
        auto arr = std::make_shared<ArrayObj>();
        if (arg(a, 0).isUndefined()) arr->items.emplace_back(s);
        else {
            const std::string sep = toText(arg(a, 0));
            // An empty separator splits into single characters. It needs its own branch because
            // findText finds the empty text where it starts, so the loop below would never
            // advance.
            if (sep.empty()) {
                const size_t len = t.length();
                checkArrayLength(len);
                arr->items.reserve(len);
                for (size_t i = 0, b = 0; i < len; ++i) {
                    const size_t e = t.offset(i + 1);
                    arr->items.emplace_back(s.substr(b, e - b));
                    // The end of one character is the start of the next, which saves a second
                    // offset lookup.
                    b = e;
                }
            } else {
                size_t from = 0;
                for (;;) {
                    const size_t p = findText(s, sep, from);
                    checkArrayLength(arr->items.size() + 1);
                    // Neighbouring separators give empty items: "a,,b" gives "a", "" and "b". The
                    // rest after the last separator is added too, so the result has at least one
                    // item.
                    arr->items.emplace_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
                    if (p == std::string::npos) break;
                    from = p + sep.size();
                }
            }
        }
        out = Value(std::move(arr));
        return true;
    }
    if (name == "toUpperCase" || name == "toLowerCase") {
        std::string u = s;
        const bool up = name == "toUpperCase";
        // Only ASCII letters change case. Bytes from 0x80 up belong to longer characters and would
        // be damaged if converted one at a time.
        for (char& c : u)
            if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(up ? std::toupper(c) : std::tolower(c));
        out = Value(std::move(u));
        return true;
    }
    if (name == "replace") {
        const std::string from = toText(arg(a, 0));
        const std::string to = toText(arg(a, 1));
        std::string u = s;
        // Only the first occurrence is replaced, and both arguments are plain text. An empty
        // search text is found at 0, so the replacement goes in front.
        if (const size_t p = findText(u, from, 0); p != std::string::npos) {
            checkTextLength(u.size() - from.size() + to.size());
            u.replace(p, from.size(), to);
        }
        out = Value(std::move(u));
        return true;
    }
    return false;
}

// items refers to the array's own storage, so push, pop, shift, unshift and reverse change what
// other holders of the array see. Limits and charges come before the change, so an error there
// leaves the array as it was.
bool arrayMember(const Value& self, const std::string& name, std::span<const Value> a, Value& out)
{
    auto& items = self.array()->items;
    if (name == "length") {
        out = Value(static_cast<double>(items.size()));
        return true;
    }
    if (name == "push") {
        checkArrayLength(items.size() + a.size());
        chargeItems(a.size());
        for (const Value& v : a) items.push_back(v);
        out = Value(static_cast<double>(items.size()));
        return true;
    }
    if (name == "pop") {
        if (items.empty()) out = Value();
        else {
            out = items.back();
            items.pop_back();
        }
        return true;
    }
    if (name == "shift") {
        if (items.empty()) out = Value();
        else {
            // Taking the first item moves up the ones behind it, so the cost follows the length,
            // unlike pop.
            chargeItems(items.size());
            out = items.front();
            items.erase(items.begin());
        }
        return true;
    }
    if (name == "unshift") {
        checkArrayLength(items.size() + a.size());
        chargeItems(items.size() + a.size());
        items.insert(items.begin(), a.begin(), a.end());
        out = Value(static_cast<double>(items.size()));
        return true;
    }
    if (name == "join" || name == "toString") {
        // A separator that is not present() falls back to the comma, and toString ignores its
        // arguments.
        const std::string sep = name == "join" && arg(a, 0).present() ? toText(arg(a, 0)) : ",";
        // Uses the same set as toText, so an array that contains itself ends here as well,
        // whichever of the two began the printing.
        if (!printing().insert(self.identity()).second) {
            out = Value(std::string());
            return true;
        }
        std::string t;
        try {
            for (size_t i = 0; i < items.size(); ++i) {
                if (i) t += sep;
                if (items[i].present()) t += toText(items[i]);
                checkTextLength(t.size());
            }
        } catch (...) {
            printing().erase(self.identity());
            throw;
        }
        printing().erase(self.identity());
        out = Value(std::move(t));
        return true;
    }
    if (name == "indexOf") {
        out = Value(-1);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i % kItemsPerStep == kItemsPerStep - 1) chargeSteps(1);
            const Value& x = items[i];
            const Value& y = arg(a, 0);
            // Types must match before values are compared, so the text "1" is not found among
            // numbers. NaN is not found either, as it does not equal itself.
            const bool same = x.type() == y.type() && looseEquals(x, y);
            if (same) {
                out = Value(static_cast<double>(i));
                break;
            }
        }
        return true;
    }
    if (name == "slice") {
        const size_t len = items.size();
        const size_t b = relIndex(arg(a, 0), len, true);
        size_t e = arg(a, 1).isUndefined() ? len : relIndex(arg(a, 1), len, true);
        // An end before the start gives an empty slice; without this e - b would wrap to a huge
        // length.
        if (e < b) e = b;
        out = makeArray(std::span<const Value>(items.data() + b, e - b));
        return true;
    }
    if (name == "concat") {
        chargeItems(items.size());
        // Works on a copy, so the receiver stays unchanged.
        ValueList all = items;
        for (const Value& v : a) {
            if (v.isArray()) chargeItems(v.array()->items.size());
            // Array arguments are opened one level: 1 joined with an array of 2 and an inner array
            // of 3 keeps the inner array as one item.
            if (v.isArray()) all.insert(all.end(), v.array()->items.begin(), v.array()->items.end());
            else all.push_back(v);
            checkArrayLength(all.size());
        }
        out = makeArray(std::move(all));
        return true;
    }
    if (name == "reverse") {
        chargeItems(items.size());
        std::reverse(items.begin(), items.end());
        out = self;
        return true;
    }
    return false;
}

bool numberMember(double n, const std::string& name, std::span<const Value> a, Value& out)
{
    if (name == "toString") {
        const int radix = arg(a, 0).isUndefined() ? 10 : toInt32(arg(a, 0));
        // Falls back to the decimal text for an unsupported radix, for fractions and for values
        // too large to be held exactly as whole numbers.
        if (radix == 10 || radix < 2 || radix > 36 || !std::isfinite(n) || std::trunc(n) != n || std::abs(n) > 9e15) {
            out = Value(numberText(n));
            return true;
        }
        int64_t v = static_cast<int64_t>(std::abs(n));
        std::string t;
        // Digits come out lowest first and are reversed at the end with the sign: -10 in radix 2
        // collects "0101" and "-", which becomes "-1010". The do loop makes zero give one digit.
        do {
            t += "0123456789abcdefghijklmnopqrstuvwxyz"[v % radix];
            v /= radix;
        } while (v);
        if (n < 0) t += '-';
        std::reverse(t.begin(), t.end());
        out = Value(std::move(t));
        return true;
    }
    if (name == "toFixed") {
        int d = toInt32(arg(a, 0));
        // With at most 20 decimals and a value below 1e21, the text needs at most 43 characters,
        // which fits the buffer below.
        d = std::clamp(d, 0, 20);
        if (!std::isfinite(n) || std::abs(n) >= 1e21) {
            out = Value(numberText(n));
            return true;
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", d, n);
        out = Value(std::string(buf));
        return true;
    }
    if (name == "valueOf") {
        out = Value(n);
        return true;
    }
    return false;
}

// The built-in methods of texts, arrays, numbers and plain objects, called
// with their receiver. false: no such method.
bool callBuiltin(const Value& self, const std::string& name, std::span<const Value> a, Value& out)
{
    switch (self.type()) {
    // length is a property and not a method, so calling it is refused here even though
    // stringMember can answer it.
    case VT::String: return name != "length" && stringMember(self.text(), name, a, out);
    case VT::Array: return name != "length" && arrayMember(self, name, a, out);
    case VT::Number: return numberMember(self.number(), name, a, out);
    case VT::Bool:
        if (name == "toString") {
            out = Value(toText(self));
            return true;
        }
        return false;
    case VT::Object:
        if (name == "hasOwnProperty") {
            out = Value(self.object()->props.find(toText(arg(a, 0))) != nullptr);
            return true;
        }
        if (name == "toString") {
            out = Value(toText(self));
            return true;
        }
        return false;
    default: return false;
    }
}

// These names must match the ones handled by stringMember, arrayMember, numberMember and
// callBuiltin. A method missing here could still be called on its holder but would read as
// undefined through getMember.
bool hasBuiltin(const Value& self, const std::string& name)
{
    static const std::unordered_set<std::string> kString{"toString", "valueOf", "charAt", "charCodeAt", "indexOf", "lastIndexOf", "substr",
                                                         "substring", "slice", "split", "toUpperCase", "toLowerCase", "replace"};
    static const std::unordered_set<std::string> kArray{"push", "pop", "shift", "unshift", "join", "toString", "indexOf", "slice", "concat", "reverse"};
    switch (self.type()) {
    case VT::String: return kString.count(name) > 0;
    case VT::Array: return kArray.count(name) > 0;
    case VT::Number: return name == "toString" || name == "toFixed" || name == "valueOf";
    case VT::Bool: return name == "toString";
    case VT::Object: return name == "hasOwnProperty" || name == "toString";
    default: return false;
    }
}

// The function captures its holder and ignores the receiver given at the call, so a push taken
// from an array and called later still adds to that array.
Value boundBuiltin(const Value& self, const std::string& name)
{
    return makeFunction(name, -1, [self, name](const Value&, std::span<const Value> args) {
        Value out;
        callBuiltin(self, name, args, out);
        return out;
    });
}

} // namespace

// ---------------------------------------------------------------- members

Value getMember(const Value& holder, const Value& key)
{
    switch (holder.type()) {
    case VT::Object: {
        // The object's own entries come before the built-ins, so a script can replace toString on
        // a single object.
        const Value* v = key.isString() ? holder.object()->props.find(key.str()) : holder.object()->props.find(toText(key));
        if (v) return *v;
        const std::string k = toText(key);
        return hasBuiltin(holder, k) ? boundBuiltin(holder, k) : Value();
    }
    case VT::Array: {
        size_t i = 0;
        const auto& items = holder.array()->items;
        // An index past the end reads as a default Value and is no error.
        if (arrayIndex(key, i)) return i < items.size() ? items[i] : Value();
        const std::string k = toText(key);
        if (k == "length") return Value(static_cast<double>(items.size()));
        return hasBuiltin(holder, k) ? boundBuiltin(holder, k) : Value();
    }
    case VT::String: {
        size_t i = 0;
        const TextRep& t = holder.text();
        if (arrayIndex(key, i)) {
            if (i >= t.length()) return Value();
            const size_t b = t.offset(i);
            return Value(t.s.substr(b, t.offset(i + 1) - b));
        }
        const std::string k = toText(key);
        if (k == "length") return Value(static_cast<double>(t.length()));
        return hasBuiltin(holder, k) ? boundBuiltin(holder, k) : Value();
    }
    case VT::Number:
    case VT::Bool: {
        const std::string k = toText(key);
        return hasBuiltin(holder, k) ? boundBuiltin(holder, k) : Value();
    }
    case VT::Instance: return holder.instance()->faceGet(toText(key));
    case VT::Native: return holder.native()->get(toText(key));
    case VT::Class: {
        const Value* v = holder.cls()->statics.find(toText(key));
        return v ? *v : Value();
    }
    // Reading a member of undefined, null or a function gives a default Value here; calling one on
    // undefined or null raises an error in callMember.
    default: return Value();
    }
}

void setMember(const Value& holder, const Value& key, const Value& v)
{
    switch (holder.type()) {
    case VT::Object: holder.object()->props.set(key.isString() ? key.str() : toText(key), v); return;
    case VT::Array: {
        auto& items = holder.array()->items;
        size_t i = 0;
        if (arrayIndex(key, i)) {
            // Writing past the end fills the gap with default values: index 5 in an array of 3
            // makes it 6 long and charges 3 items. The limit is checked before the resize.
            if (i >= items.size()) {
                checkArrayLength(i + 1);
                chargeItems(i + 1 - items.size());
                items.resize(i + 1);
            }
            items[i] = v;
            return;
        }
        if (toText(key) == "length") {
            const double d = toNumber(v);
            // A negative, fractional or NaN length is ignored without an error.
            if (d >= 0 && std::trunc(d) == d) {
                // The cap keeps the cast inside the range of size_t when d is huge or infinite.
                checkArrayLength(static_cast<size_t>(std::min(d, 4294967295.0)));
                if (static_cast<size_t>(d) > items.size()) chargeItems(static_cast<size_t>(d) - items.size());
                items.resize(static_cast<size_t>(d));
            }
        }
        return; // other keys of arrays are not kept
    }
    case VT::Instance: holder.instance()->faceSet(toText(key), v); return;
    case VT::Native: holder.native()->set(toText(key), v); return;
    default: return; // texts, numbers and classes take no members
    }
}

// Counts only what the holder itself keeps: built-in methods are not reported, and a String
// reports length but not its character positions.
bool hasOwnMember(const Value& holder, const std::string& key)
{
    switch (holder.type()) {
    case VT::Object: return holder.object()->props.find(key) != nullptr;
    case VT::Array: {
        size_t i = 0;
        if (arrayIndex(Value(key), i)) return i < holder.array()->items.size();
        return key == "length";
    }
    case VT::String: return key == "length";
    case VT::Instance: return holder.instance()->faceHasOwn(key);
    case VT::Native: return holder.native()->hasOwn(key);
    case VT::Class: return holder.cls()->statics.find(key) != nullptr;
    default: return false;
    }
}

bool inOp(const Value& key, const Value& holder) { return hasOwnMember(holder, toText(key)); }

// A right side that is no class, or a class without an isInstance function, gives false instead of
// an error.
bool instanceOf(const Value& v, const Value& cls)
{
    if (!cls.isClass() || !cls.cls()->isInstance) return false;
    return cls.cls()->isInstance(v);
}

Value callFunction(const Value& fn, const Value& self, std::span<const Value> args)
{
    if (!fn.isFunction()) raise(toText(fn) + "不是函数");
    if (++RunState::current().calls > Limits::current().maxCallDepth) {
        // Down does not exist yet at this point, so the count has to be taken back by hand before
        // the throw.
        --RunState::current().calls;
        throw ScriptError(ScriptError::Kind::Limit, "脚本调用超出深度上限");
    }
    // Lowers the call count however the function ends, by return or by exception.
    struct Down {
        ~Down() { --RunState::current().calls; }
    } down;
    // Keep the function alive while it runs, whatever it does to its holder.
    const Value keep = fn;
    return keep.function()->fn(self, args);
}

// Instances dispatch their own calls. For objects, natives and classes a stored function is tried
// first, with the holder as its receiver; texts, arrays, numbers and booleans go straight to the
// built-ins.
Value callMember(const Value& holder, const std::string& name, std::span<const Value> args)
{
    if (holder.isInstance()) return holder.instance()->call(name, args);
    if (holder.present()) {
        Value out;
        if (holder.isObject() || holder.isNative() || holder.isClass()) {
            const Value f = getMember(holder, Value(name));
            if (f.isFunction()) return callFunction(f, holder, args);
            // Reached when the object has no function under that name, so an entry such as
            // toString holding a number does not hide the built-in from a call.
            if (holder.isObject() && callBuiltin(holder, name, args, out)) return out;
        } else if (callBuiltin(holder, name, args, out)) {
            return out;
        }
    }
    raise(toText(holder) + "不存在" + name + "方法");
}

Value construct(const Value& cls, std::span<const Value> args)
{
    if (!cls.isClass() || !cls.cls()->construct) raise(toText(cls) + "不是可构造的类");
    return cls.cls()->construct(args);
}

std::vector<Value> keysOf(const Value& v)
{
    std::vector<Value> out;
    switch (v.type()) {
    case VT::Array:
        chargeItems(v.array()->items.size());
        out.reserve(v.array()->items.size());
        // Array keys are handed out as texts, "0", "1" and so on, not as numbers.
        for (size_t i = 0; i < v.array()->items.size(); ++i) out.emplace_back(numberText(static_cast<double>(i)));
        break;
    case VT::Object:
        for (const auto& e : v.object()->props.entries()) out.emplace_back(e.first);
        break;
    case VT::Instance:
        for (const auto& k : v.instance()->faceKeys()) out.emplace_back(k);
        break;
    case VT::Native:
        for (const auto& k : v.native()->keys()) out.emplace_back(k);
        break;
    default: break;
    }
    return out;
}

std::vector<Value> valuesOf(const Value& v)
{
    switch (v.type()) {
    case VT::Array: {
        const auto& items = v.array()->items;
        chargeItems(items.size());
        // Returns a copy of the items, so later changes to the array do not alter the list.
        return std::vector<Value>(items.begin(), items.end());
    }
    case VT::Object: {
        std::vector<Value> out;
        for (const auto& e : v.object()->props.entries()) out.push_back(e.second);
        return out;
    }
    case VT::Instance:
    case VT::Native: {
        std::vector<Value> out;
        // Values are read one by one through getMember, which keeps them in the same order as
        // keysOf.
        for (const Value& k : keysOf(v)) out.push_back(getMember(v, k));
        return out;
    }
    default: return {};
    }
}

} // namespace ops
} // namespace client::ascript
