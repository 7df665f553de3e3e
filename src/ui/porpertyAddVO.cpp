/*
 * Turns "min-max" texts into number pairs and stores ranges by kind. setPair cuts the text and has
 * wholeNumber read each piece, writing both ends or neither.
 */
#include "ui/porpertyAddVO.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace client {

namespace {

// A piece as a whole decimal number: blanks around it, an optional sign, a
// fraction dropped; an empty piece or one that is not a number gives 0.
int wholeNumber(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (const size_t dot = s.find('.'); dot != std::string_view::npos) {
        const std::string_view frac = s.substr(dot + 1);
        // The dropped part must still be digits: "12.7" and "12." give 12, but "12.x" gives 0.
        for (char c : frac)
            if (c < '0' || c > '9') return 0;
        s = s.substr(0, dot);
    }
    // from_chars accepts a minus sign but no plus, so a plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters or a value too large for int also give 0.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return 0;
    return v;
}

} // namespace

void porpertyAddVO::setPair(const char* text, int& mn, int& mx)
{
    const std::string_view s = text ? std::string_view(text) : std::string_view();
    std::vector<std::string_view> pieces;
    size_t from = 0;
    for (;;) {
        const size_t p = s.find('-', from);
        pieces.push_back(s.substr(from, p == std::string_view::npos ? std::string_view::npos : p - from));
        if (p == std::string_view::npos) break;
        from = p + 1;
    }
    // Every minus separates, so "-8" gives 0 and 8, while "-3-8" makes three pieces and changes
    // nothing.
    if (pieces.size() != 2) return;
    mn = wholeNumber(pieces[0]);
    mx = wholeNumber(pieces[1]);
}

void porpertyAddVO::setRange(int kind, int mn, int mx)
{
    switch (kind) {
    case 1: mindc = mn, maxdc = mx; break;
    case 2: minmc = mn, maxmc = mx; break;
    case 3: minsc = mn, maxsc = mx; break;
    case 4: minac = mn, maxac = mx; break;
    case 5: minmac = mn, maxmac = mx; break;
    default: break;
    }
}

} // namespace client
