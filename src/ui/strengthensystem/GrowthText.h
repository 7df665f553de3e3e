#pragma once
// Text forms the growth windows share: rates the server sends in hundredths
// of a percent, and the help panels' wrapped markup.
#include <cstdint>
#include <string>

#include "component/VzLabel.h"

namespace client::growth {

// Hundredths in their shortest decimal form: 150 "1.5", 100 "1", 5 "0.05".
inline std::string hundredths(int64_t v)
{
    const bool negative = v < 0;
    const uint64_t a = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    std::string out = (negative ? "-" : "") + std::to_string(a / 100);
    const unsigned rest = unsigned(a % 100);
    if (rest != 0) {
        out += '.';
        out += char('0' + rest / 10);
        if (rest % 10 != 0) out += char('0' + rest % 10);
    }
    return out;
}

// A help panel's text: left and top aligned, wrapped, growing downwards.
inline void helpText(VzLabel* l, const std::string& markup)
{
    if (!l) return;
    l->setHAlign("left");
    l->setVAlign("top");
    l->setWordWrap(true);
    l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(markup);
}

} // namespace client::growth
