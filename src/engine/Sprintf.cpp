/*
 * Expands two template styles, each in a single left-to-right pass that builds a new string. The
 * percent form takes its arguments in order through a running index, while the brace form picks
 * them by number, so it can repeat or skip some. Inserted argument text goes straight to the
 * output and is not scanned again, so a "%d" or "{0}" inside an argument stays literal.
 */
#include "engine/Sprintf.h"

#include <cstdio>
#include <string>

namespace client {

namespace {

// The sign does not count as a digit: -5 with 3 digits gives "-005". Adding one before negating
// keeps the lowest int64_t value from overflowing.
std::string padded(int64_t n, int digits) {
    std::string body = n < 0 ? std::to_string(-(n + 1) + uint64_t(1)) : std::to_string(n);
    if (static_cast<int>(body.size()) < digits) body.insert(0, size_t(digits) - body.size(), '0');
    return n < 0 ? "-" + body : body;
}

// snprintf reports the full length even when the buffer is too small, so a longer result, such as
// one with 500 decimals, is printed again into a string of that size plus its terminator.
std::string fixed(double d, int decimals) {
    char buf[400];
    int len = std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    if (len < 0) return "0";
    if (len >= static_cast<int>(sizeof buf)) {
        std::string big(size_t(len) + 1, '\0');
        std::snprintf(big.data(), big.size(), "%.*f", decimals, d);
        big.resize(size_t(len));
        return big;
    }
    return std::string(buf, size_t(len));
}

} // namespace

std::string sprintfArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    size_t next = 0;
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c != '%' || i + 1 >= fmt.size()) {
            out += c;
            ++i;
            continue;
        }
        const char k = fmt[i + 1];
        if (k == '%') {
            out += '%';
            i += 2;
            continue;
        }
        if (k == 's' || k == 'd') {
            if (next >= args.size()) {
                out.append(fmt.substr(i, 2));
            } else if (k == 's') {
                out += args[next++].asText();
            } else {
                out += std::to_string(args[next++].asInteger());
            }
            i += 2;
            continue;
        }
        if (k == '.') {
            // "%.Nd" or "%.Nf", N one or more digits.
            size_t j = i + 2;
            int digits = 0;
            // Reads at most three digits, which holds N to 999; on a fourth digit the check below
            // fails and the text is copied as it stands.
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && j - (i + 2) < 3) {
                digits = digits * 10 + (fmt[j] - '0');
                ++j;
            }
            if (j > i + 2 && j < fmt.size() && (fmt[j] == 'd' || fmt[j] == 'f')) {
                if (next >= args.size()) {
                    out.append(fmt.substr(i, j + 1 - i));
                } else if (fmt[j] == 'd') {
                    out += padded(args[next++].asInteger(), digits);
                } else {
                    out += fixed(args[next++].asDouble(), digits);
                }
                i = j + 1;
                continue;
            }
        }
        out += '%';
        ++i;
    }
    return out;
}

std::string formatStringArgs(std::string_view text, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            // Up to four digits are read, so the index cannot overflow; "{0012}" means argument
            // 12, and "{}" stays as text.
            while (j < text.size() && j - i <= 4 && text[j] >= '0' && text[j] <= '9') {
                n = n * 10 + size_t(text[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
                out += args[n].asText();
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace client
