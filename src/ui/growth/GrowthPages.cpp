/*
 * Turns the already split fields of a server page, and a few configured strings, into typed values
 * for the growth dialogs. Numbers pass through one strict parser, so a damaged number voids the
 * whole page, except for the wing's continue flag. The functions keep no state and can be called
 * in any order.
 */
#include "ui/growth/GrowthPages.h"

#include <algorithm>
#include <charconv>

namespace client::growth {

namespace {

// The whole text must be the number: a blank, a leading plus or an overflow fails. "12a" stores 12
// in out and still returns false, so out counts only on true.
bool whole(const std::string& s, int64_t& out)
{
    if (s.empty()) return false;
    const char* e = s.data() + s.size();
    const auto r = std::from_chars(s.data(), e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool whole32(const std::string& s, int& out)
{
    int64_t v = 0;
    if (!whole(s, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

} // namespace

std::optional<FurnacePage> readFurnacePage(const std::vector<std::string>& f)
{
    if (f.size() < 7) return std::nullopt;
    FurnacePage p;
    if (!whole32(f[0], p.track) || !whole32(f[1], p.received) || !whole32(f[2], p.current) ||
        !whole32(f[3], p.next) || !whole32(f[4], p.need) || !whole32(f[5], p.have))
        return std::nullopt;
    if (f.size() == 7) {
        if (!whole(f[6], p.listLength)) return std::nullopt;
        return p;
    }
    if (!whole32(f[6], p.extraNeed) || !whole32(f[7], p.extraHave)) return std::nullopt;
    // Eight fields carry the extra cost but no length, which then stays 0.
    if (f.size() > 8 && !whole(f[8], p.listLength)) return std::nullopt;
    return p;
}

std::vector<int> fragmentList(const std::string& text)
{
    std::vector<int> out;
    size_t from = 0;
    for (;;) {
        // "5,,3" gives 5, 0, 3 and sorts to 0, 3, 5; an empty text gives a single 0.
        const size_t comma = text.find(',', from);
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        int id = 0;
        if (!whole32(part, id)) id = 0;
        out.push_back(id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

size_t shownLength(size_t full, int64_t asked)
{
    // Must come before the unsigned cast below, where a negative length would turn huge.
    if (asked <= 0) return 0;
    return uint64_t(asked) < full ? size_t(asked) : full;
}


std::optional<WingPage> readWingPage(const std::vector<std::string>& f, size_t from)
{
    if (f.size() < from + 5) return std::nullopt;
    WingPage p;
    if (!whole32(f[from], p.current) || !whole32(f[from + 1], p.next) || !whole(f[from + 2], p.exp) ||
        !whole(f[from + 3], p.expNeed))
        return std::nullopt;
    const std::string& cost = f[from + 4];
    const size_t dash = cost.find('-');
    // "300-5" is 300 gold and 5 feathers. A leading minus leaves the gold part empty and fails the
    // page.
    if (dash == std::string::npos || !whole(cost.substr(0, dash), p.gold) || !whole32(cost.substr(dash + 1), p.feathers))
        return std::nullopt;
    return p;
}

std::optional<WingProgress> readWingProgress(const std::vector<std::string>& f)
{
    if (f.size() < 4) return std::nullopt;
    WingProgress p;
    if (!whole(f[2], p.exp) || !whole(f[3], p.expNeed)) return std::nullopt;
    if (f.size() > 4) {
        int flag = 0;
        // A flag that is not a number is "any other value": it stops the run.
        p.carryOn = whole32(f[4], flag) ? flag : -1;
    }
    return p;
}

std::optional<int64_t> autoWait(int64_t sinceLast)
{
    // A negative time, as after a clock set back, also lets the request go; 300 ms gives a wait of
    // 300 more.
    if (sinceLast >= 1000 || sinceLast < 0) return std::nullopt;
    return sinceLast;
}

std::string featherLine(int held, int needed)
{
    return std::string("<font color='") + (held < needed ? "#ff3300" : "#ffcc00") + "'>" + std::to_string(held) + "/" +
           std::to_string(needed) + "</font>";
}

} // namespace client::growth
