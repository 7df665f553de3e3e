/*
 * Computes icon positions, the tip row, the blink and the invitation lists as plain data, touching
 * no control. A record is parsed by IconVO::read, then layoutIcons sorts the icons and asks
 * IconGeometry::place for each position. TipBlink, InvitationLists and IconGeometry keep state
 * between calls; the layout functions depend on their arguments alone.
 */
#include "ui/hud/HudIcons.h"

#include <algorithm>
#include <charconv>

namespace client {

namespace {

// The whole text must be consumed, so "12a" fails, yet out may already hold 12 by then. Callers
// must therefore not use out after false.
bool toInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Empty fields are kept: "a==b" gives three fields and an empty text gives one, so the caller's
// field count is exact.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t a = 0;
    while (true) {
        size_t b = s.find(sep, a);
        out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    return out;
}

} // namespace

bool IconVO::read(const std::string& record) {
    const auto f = split(record, '=');
    if (f.size() != 4) return false;
    // A number field that is no whole number reads as 0.
    int newId = 0, newIndex = 0;
    if (!toInt(f[0], newId)) newId = 0;
    if (!toInt(f[1], newIndex)) newIndex = 0;
    id = newId;
    index = newIndex;
    pic = f[2];
    lua = f[3];
    std::replace(lua.begin(), lua.end(), '*', '`');
    return true;
}

namespace hud {

void IconGeometry::apply(const std::vector<std::string>& geometry, int newRow1, int newRow2) {
    // Parsed into a copy first, so a bad number halfway leaves the old config whole.
    std::array<int, 7> next{};
    bool ok = geometry.size() == next.size();
    for (size_t i = 0; ok && i < next.size(); ++i) ok = toInt(geometry[i], next[i]);
    if (ok) config = next;
    row1 = std::max(0, newRow1);
    row2 = std::max(0, newRow2);
}

// With the default config and rows of 3 and 5, k = 4 is the second icon of row 2: x = 630 - 90 * 1
// = 540, y = 100.
Point IconGeometry::place(size_t k) const {
    const float step = float(config[0]);
    const size_t r1 = size_t(row1), r2 = size_t(row2);
    if (k < r1) return {float(config[2]) - step * float(k), float(config[1])};
    if (k < r1 + r2) return {float(config[4]) - step * float(k - r1), float(config[3])};
    return {float(config[6]) - step * float(k - r1 - r2), float(config[5])};
}

std::map<int, Point> layoutIcons(const std::vector<IconVO>& icons, const IconGeometry& g) {
    std::vector<IconVO> sorted = icons;
    // The stable sort keeps icons of equal index in the order they were given, so they do not swap
    // places between layouts.
    std::stable_sort(sorted.begin(), sorted.end(), [](const IconVO& a, const IconVO& b) { return a.index < b.index; });
    std::map<int, Point> out;
    for (size_t k = 0; k < sorted.size(); ++k) out[sorted[k].id] = g.place(k);
    return out;
}

Point redDotPlace(Point button, float buttonWidth, float dotWidth) {
    return {button.x + buttonWidth - dotWidth - 10, button.y + 10};
}

const std::vector<int>& tipOrder() {
    static const std::vector<int> order = {371, 372, 373, 374, 375, 376, 377, 378, 379, 387, 441};
    return order;
}

// Two shown tips in a parent 1366 wide stand at 0 and 79; the holder is 158 wide at x = (1366 -
// 158) / 2 = 604.
TipRow layoutTips(const std::vector<int>& order, const std::set<int>& shown, float parentWidth) {
    TipRow row;
    float k = 0;
    for (int id : order)
        if (shown.count(id)) row.x[id] = TipRow::kWidth * k++;
    if (k > 0) {
        row.holderWidth = TipRow::kWidth * k;
        row.holderX = (parentWidth - row.holderWidth) / 2;
    }
    return row;
}

// The turn takes a frame of its own in which alpha stays put.
void TipBlink::step() {
    if (rising) {
        if (alpha >= 1) rising = false;
        else alpha += 0.03f;
    } else {
        if (alpha <= 0) rising = true;
        else alpha -= 0.03f;
    }
}

bool InvitationLists::add(int type, const Entry& e, bool friendRequestsBlocked) {
    if (type < 0 || type > 3) return false;
    auto& l = lists_[size_t(type)];
    // Guild invitations match on both names, the other types on the first name alone.
    auto same = [&](const Entry& o) { return o.name1 == e.name1 && (type != 1 || o.name2 == e.name2); };
    if (type == 0 && friendRequestsBlocked) return false;
    if (type == 3) {
        // An application to the player's team: the player leads a team, so
        // the invitations to other teams are void.
        lists_[2].clear();
        if (std::any_of(l.begin(), l.end(), same)) return false; // the older application stays
        l.push_back(e);
        return true;
    }
    // A repeated entry is taken out first, so it moves to the end instead of standing twice.
    l.erase(std::remove_if(l.begin(), l.end(), same), l.end());
    l.push_back(e);
    return true;
}

void InvitationLists::remove(int type, size_t index) {
    if (type < 0 || type > 3) return;
    auto& l = lists_[size_t(type)];
    if (index < l.size()) l.erase(l.begin() + long(index));
}

} // namespace hud
} // namespace client
