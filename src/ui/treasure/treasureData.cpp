/*
 * Keeps the lottery's state apart from its dialogs, so that server messages can change it whether
 * or not one is open. The warehouse belongs to the instance that getme creates on demand, while
 * points, records and catalogue are static. The dialogs change this data from their answers and
 * redraw themselves; addRecord and the registered HUD call redraw a dialog only while it is shown.
 */
#include "ui/treasure/treasureData.h"

#include <algorithm>
#include <set>

#include "ui/DialogBits.h"
#include "ui/hud/HudDialogs.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"

namespace client {

namespace {

// Skips the sub-command and the points; with two fields or fewer the result is empty, which makes
// setLst clear the warehouse.
std::vector<std::string> tail(const std::vector<std::string>& f)
{
    std::vector<std::string> out;
    if (f.size() > 2) out.assign(f.begin() + 2, f.end());
    return out;
}

} // namespace

treasureData& treasureData::getme()
{
    if (!_self) _self = std::make_shared<treasureData>();
    return *_self;
}

void treasureData::setLst(const std::vector<std::string>& f)
{
    myjf = f.size() > 1 ? bits::leadingInt(f[1]) : 0;
    mytreasure = tail(f);
}

// Appends at the end, where the lottery's log looks for the newest items. The points in field 1
// are left to the caller.
void treasureData::addLst(const std::vector<std::string>& f)
{
    for (std::string& e : tail(f)) mytreasure.push_back(std::move(e));
}

void treasureData::Delitem(const std::vector<std::string>& f)
{
    // The server names each claimed position once; a repeated or unknown one
    // would remove an entry that was not claimed.
    std::set<int, std::greater<int>> positions;
    for (size_t i = 1; i < f.size(); ++i) {
        int p = 0;
        if (!bits::exactInt(f[i], p) || p < 1 || size_t(p) > mytreasure.size()) continue;
        positions.insert(p);
    }
    // The set runs from the highest position down, so an erase never shifts one still to come: for
    // 2 and 5, entry 5 goes first and entry 2 is still in its place.
    for (int p : positions) mytreasure.erase(mytreasure.begin() + (p - 1));
}

// The warehouse goes with the instance; the static members have to be emptied one by one. The next
// getme starts with an empty warehouse.
void treasureData::disposedata()
{
    _self.reset();
    myjf = 0;
    tmp_objLst.reset();
    infolst.clear();
    infolst2.clear();
}

void treasureData::addRecord(bool draw, const std::vector<std::string>& f)
{
    getme();
    auto& list = draw ? infolst : infolst2;
    if (list.size() > 10) list.pop_back();
    // A field that is not there becomes an empty string, so the record still has its three parts.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    list.push_front(at(1) + "+" + at(2) + "+" + at(3));
    if (draw) {
        if (treasuredialog::shownNow()) treasuredialog::instance->showtreasureInfo();
    } else if (treasure2dialog::shownNow()) {
        treasure2dialog::instance->showtreasureInfo();
    }
}

void treasureData::registerCalls()
{
    hud::registerCall("treasureData.setLst", [](const hud::Fields& f) {
        getme().setLst(f);
        if (treasuredialog::shownNow()) treasuredialog::instance->freshmytinfo();
    });
}

} // namespace client
