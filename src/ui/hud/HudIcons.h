#pragma once
#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace client {

// One icon of the top icon bar: "id=index=pic=lua", where "*" in the script
// line stands for "`".
class IconVO {
public:
    int id = 0;
    int index = 0;
    std::string pic;
    std::string lua;
    // A text that is not exactly four fields changes nothing; false then.
    // An id or index that is no whole number reads as 0.
    bool read(const std::string& record);
};

namespace hud {

struct Point {
    float x = 0, y = 0;
};

// The bar's geometry: the step, then y and first x of rows 1 to 3, and the
// sizes of rows 1 and 2 (row 3 takes the rest).
struct IconGeometry {
    std::array<int, 7> config{90, -8, 410, 100, 630, 209, 539};
    int row1 = 3, row2 = 5;
    // Code 192's geometry field ("+"-separated numbers): all seven numbers
    // only when it holds exactly seven; the row sizes always.
    void apply(const std::vector<std::string>& geometry, int newRow1, int newRow2);
    Point place(size_t k) const;
};

// The bar laid out: icons by index ascending, each row filling from right to left.
std::map<int, Point> layoutIcons(const std::vector<IconVO>& icons, const IconGeometry& g);
// A red dot in an icon's top right corner, 10 in.
Point redDotPlace(Point button, float buttonWidth, float dotWidth);

// The row of tip icons, 79 wide each, centred in its parent.
struct TipRow {
    static constexpr float kWidth = 79;
    std::map<int, float> x; // shown tips by id
    float holderWidth = 0, holderX = 0;
    bool any() const { return !x.empty(); }
};
TipRow layoutTips(const std::vector<int>& order, const std::set<int>& shown, float parentWidth);
// The tip group in its order.
const std::vector<int>& tipOrder();

// The shared blink of the shown tips: 0.03 a frame up to 1, then down to 0.
struct TipBlink {
    float alpha = 0;
    bool rising = true;
    void reset() { alpha = 0, rising = true; }
    void step();
};

// The four invitation lists: 0 friend requests, 1 guild invitations, 2 team
// invitations, 3 team join applications. A join application leaves the
// pending team invitations alone (both lists are kept).
class InvitationLists {
public:
    struct Entry {
        std::string name1, name2;
    };
    // False when the entry was dropped (friend requests refused, or a repeated application).
    bool add(int type, const Entry& e, bool friendRequestsBlocked = false);
    void remove(int type, size_t index);
    const std::deque<Entry>& list(int type) const { return lists_.at(size_t(type)); }
    bool teamPending() const { return !lists_[2].empty() || !lists_[3].empty(); }

private:
    std::array<std::deque<Entry>, 4> lists_;
};

} // namespace hud
} // namespace client
