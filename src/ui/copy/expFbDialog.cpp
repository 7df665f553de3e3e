/*
 * Runs two dungeon dialogs: one with five entry tabs showing entries left, tickets, time and
 * awards, and one that confirms a daily dungeon by sweep or challenge. In the first, choosing a
 * tab sends an info request, the answer passes through OnScriptMsg to setshowInfo, and entering
 * uses the tab last stored in uitype. The second is driven by the server's scripts through a small
 * script object: setMsg stores the id and type that sweep and challenge later send, so it has to
 * come first. Each dialog is a single instance built on first use, and a named gate holds back
 * repeated actions.
 */
#include "ui/copy/expFbDialog.h"

#include <pugixml.hpp>

#include "ascript/Script.h"
#include "ascript/parser/Ops.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/Sprintf.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {


// Controls of the layout "fbexpdialog".
enum : int { kClose = 2, kTab0 = 11, kEntries = 21, kTickets = 22, kTime = 23, kAwardRow = 24, kEnter = 25 };
// Controls of the layout "dailysure".
enum : int { kDClose = 2, kDName = 11, kDLevel = 12, kDText = 13, kSweep = 14, kChallenge = 15 };

// What one tab sends: the script call and arguments for its information, those for entering, and
// the copy type recorded on entry. Tabs 1 and 5 use the same calls and differ in their arguments
// and copy type.
struct Kind {
    const char* info;
    const char* infoArgs;
    const char* enter;
    const char* enterArgs;
    int copyType;
};
// By uitype 1 to 5.
const Kind kKinds[] = {
    {"jingyanfuben_mianbandakai", "expFbDialog`1,1", "jingyanfuben_jinru", "1", 31},
    {"shengjiafuben_mianbandakai", "expFbDialog`2", "shengjiafuben_jinru", "", 32},
    {"chongxingfuben_mianbandakai", "expFbDialog`3", "chongxingfuben_jinru", "", 33},
    {"qianghuafuben_mianbandakai", "expFbDialog`4", "qianghuafuben_jinru", "", 34},
    {"jingyanfuben_mianbandakai", "expFbDialog`1,2", "jingyanfuben_jinru", "2", 35},
};


// Adds up the stacks, since the tickets may lie in several bag slots; empty slots are skipped.
int64_t ticketsOwned()
{
    int64_t n = 0;
    for (const auto& it : bag::m_cAllItemMap.values())
        if (it && it->dwBaseID == expFbDialog::kTicket) n += it->dwCount;
    return n;
}

// 90 seconds give "1.5", 1800 give "30".
std::string minutes(int64_t seconds)
{
    char b[32];
    // The format drops trailing zeros but does not round to whole minutes: 100 seconds give
    // 1.66666666666667.
    std::snprintf(b, sizeof b, "%.15g", double(seconds) / 60.0);
    return b;
}

} // namespace

expFbDialog& expFbDialog::getme()
{
    // The instance is stored before the build, so a getme() call made while building finds this
    // object and does not start a second one. The bound callback empties the pointer, after which
    // the next call builds anew.
    if (!instance) {
        instance = std::make_shared<expFbDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("expFbDialog");
        bits::build("fbexpdialog", instance);
        instance->setDialogName("expFbDialog");
    }
    return *instance;
}

void expFbDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int t = 1; t <= 5; ++t)
        if (auto b = getButton(kTab0 + t - 1)) b->addActionListener([this, t](platform::Event&) { selectTab(t); });
    // Entering is held until the map change takes the player (it closes the
    // dialog) or the gate's timeout.
    gateButton(getButton(kEnter), "enter");
    if (auto b = getButton(kEnter)) b->addActionListener([this](platform::Event&) { enter(); });
    // Marks the first tab and sends its request; the answer is handled later by OnScriptMsg.
    selectTab(1);
    // One entry per answer code, parted by '+'. Until this is filled, setshowInfo has no entry to
    // read and leaves the ticket and time labels alone.
    fbinfo = bits::cut(bits::text("copy", 5), '+');
    LuaScript::sendLuaPack("jingyanfuben_mianbandakai", "expFbDialog`1");
}

// Marks the tab and asks for its information; numbers outside 1 to 5 are ignored. The labels and
// awards change only when the answer comes.
void expFbDialog::selectTab(int t)
{
    if (t < 1 || t > 5) return;
    for (int i = 1; i <= 5; ++i)
        if (auto b = getButton(kTab0 + i - 1)) b->Selected(i == t);
    uitype = t;
    LuaScript::sendLuaPack(kKinds[t - 1].info, kKinds[t - 1].infoArgs);
}

void expFbDialog::enter()
{
    // Guards the table index below.
    if (uitype < 1 || uitype > 5) return;
    const Kind& k = kKinds[uitype - 1];
    // The gate comes before the send, so a second tap while it is held neither sends again nor
    // changes the copy type.
    if (!actionGate()->enter("enter")) return;
    LuaScript::sendLuaPack(k.enter, k.enterArgs);
    control::getme().Cur_CopyType = k.copyType;
}

// The first field holds a code, the used and total entries, and the awards, parted by '+'. For
// example, "2+1/3" selects kind 2 with one of three entries used and no awards. Missing parts are
// passed on as empty texts.
void expFbDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    int code = 0;
    if (!bits::exactInt(f[0], code) || code < 1 || code > 4) return;
    // Code 1 answers both tab 1 and tab 5, so it cannot tell which is open and uitype stays as it
    // is.
    if (code > 1) uitype = code;
    const std::string count = f.size() > 1 ? f[1] : std::string();
    const std::string items = f.size() > 2 ? f[2] : std::string();
    setshowInfo(count, items, f.size() > 3 ? f[3] : std::string(), code - 1);
}

// Fills the labels and rebuilds the award row. The parts are independent: an unreadable count or
// entry leaves its labels unchanged and the awards are still replaced.
void expFbDialog::setshowInfo(const std::string& count, const std::string& items, const std::string&, int index)
{
    const int64_t owned = ticketsOwned();
    // A reply whose kind has no info entry (fewer entries in the table) is
    // treated as an entry of another shape: the labels stay.
    const std::vector<std::string> entry =
        index >= 0 && size_t(index) < fbinfo.size() ? bits::cut(fbinfo[size_t(index)], '#') : std::vector<std::string>{};
    // Of the four parts, the third is the number of tickets needed and the fourth the time in
    // seconds. Owning exactly the number needed counts as enough: with 2 needed, 2 show in the
    // normal colour and 1 in the short one.
    if (entry.size() == 4) {
        int need = 0, seconds = 0;
        if (entry[2] != "0" && bits::exactInt(entry[2], need))
            if (auto l = getLabel(kTickets))
                l->setHtmlText("<font color='#" + hud::colourHex(owned < need ? kShort : kNormal) + "'>" + entry[2] + "</font>（" +
                               bits::text("system", 92) + std::to_string(owned) + bits::text("system", 93) + "）");
        if (bits::exactInt(entry[3], seconds))
            if (auto l = getLabel(kTime)) l->setText(minutes(seconds) + bits::text("system", 26));
    }
    const std::vector<std::string> used = bits::cut(count, '/');
    int a = 0, b = 0;
    if (used.size() == 2 && bits::exactInt(used[0], a) && bits::exactInt(used[1], b))
        if (auto l = getLabel(kEntries)) {
            // "1/3" leaves 2 and "3/3" leaves 0 in the short colour. The subtraction is done in 64
            // bits so that extreme values cannot overflow.
            const int64_t left = int64_t(b) - int64_t(a);
            l->setText(std::to_string(left));
            l->setTextColor(left > 0 ? kNormal : kShort);
        }

    auto row = getPanel(kAwardRow);
    // The old boxes are detached and disposed before the list lets go of them. This precedes the
    // empty check, so an answer without awards clears the row.
    for (const auto& box : awards_) {
        if (row) row->removeChild(box.get());
        box->dispose();
    }
    awards_.clear();
    if (items.empty()) return;
    // A '-' parts the awards, so none may contain one in its own XML.
    const std::vector<std::string> list = bits::cut(items, '-');
    for (size_t i = 0; i < list.size(); ++i) {
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        pugi::xml_document doc;
        // Only text that parses and has a node reaches the box. Otherwise the box stays empty but
        // keeps its place, so the spacing and the width below still fit the list.
        if (doc.load_buffer(list[i].data(), list[i].size(), pugi::parse_minimal) && doc.first_child())
            box->setNonpareilByXml(list[i]);
        box->setPosition(float(i) * float(itembox::ITEM_WIDTH + ITEM_GAP), 0);
        if (row) row->addChild(box);
        awards_.push_back(box);
    }
    if (row && row->parent()) {
        const float n = float(list.size());
        // There is one gap fewer than boxes: three take 3 widths and 2 gaps. The row is then
        // centred, so one 160 wide in a parent of 400 starts at x 120.
        const float w = n * itembox::ITEM_WIDTH + (n - 1) * ITEM_GAP;
        row->setWidth(w);
        if (auto* p = dynamic_cast<platform::DisplayObject*>(row->parent())) row->setX((p->width() - w) / 2);
    }
}

void expFbDialog::onClose() { control::getme().ClosethisDialog(this); }

// ---------------------------------------------------------------- daily confirmation

Dailydecision& Dailydecision::getme()
{
    if (!instance) {
        instance = std::make_shared<Dailydecision>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName("Dailydecision");
        bits::build("dailysure", instance);
        instance->setDialogName("Dailydecision");
    }
    return *instance;
}

void Dailydecision::LoadokInit()
{
    VzDialog::LoadokInit();
    for (int id : {kDName, kDLevel})
        if (auto l = getLabel(id)) l->setText("");
    if (auto l = getLabel(kDText)) l->setHVAlign("topleft");
    // Closing only hides the dialog; setMsg makes the same instance visible again.
    if (auto b = getButton(kDClose)) b->addActionListener([this](platform::Event&) { setVisible(false); });
    // A sweep spends the day's entry and a challenge enters: one of them, held
    // until the dialog goes or the gate's timeout.
    gateButton(getButton(kSweep), "go");
    gateButton(getButton(kChallenge), "go");
    if (auto b = getButton(kSweep)) b->addActionListener([this](platform::Event&) { sweep(); });
    if (auto b = getButton(kChallenge)) b->addActionListener([this](platform::Event&) { challenge(); });
}

// Stores what sweep and challenge will send, then looks up the texts to show. Table entries are
// parted by '#' and their fields by ',': id, name, opening level and description. The id and type
// are kept even when no entry matches.
void Dailydecision::setMsg(int id, int ntype)
{
    m_nID = id;
    m_nType = ntype;
    for (const std::string& e : bits::cut(bits::text("copy", 1), '#')) {
        const std::vector<std::string> p = bits::cut(e, ',');
        if (p.size() < 4 || bits::leadingInt(p[0]) != id) continue;
        if (auto l = getLabel(kDName)) l->setText(p[1]);
        if (auto l = getLabel(kDLevel)) l->setText("开放等级:" + p[2]);
        if (auto l = getLabel(kDText)) l->setHtmlText(p[3]);
    }
    if (!visible()) setVisible(true);
}

// Type 2 turns sweeping off, any other number turns it on. Only the flag changes here, not the
// button.
void Dailydecision::setsdButtonState(int type) { sweepOn_ = type != 2; }

void Dailydecision::sweep()
{
    // Tested before the gate, so a sweep that is off does not hold back a challenge, which enters
    // the same gate.
    if (!sweepOn_) return;
    if (!actionGate()->enter("go")) return;
    LuaScript::sendLuaPack("richangfuben_daodang", std::to_string(m_nID) + "," + std::to_string(m_nType));
}

void Dailydecision::challenge()
{
    if (!actionGate()->enter("go")) return;
    LuaScript::sendLuaPack("richangfuben_jinru", std::to_string(m_nID) + "," + std::to_string(m_nType));
    // Recorded only for a challenge, as a sweep does not take the player into the dungeon.
    control::getme().Cur_CopyType = 1;
    control::DailyCopyID = m_nID;
}


// ---------------------------------------------------------------- what the server's scripts reach

namespace {

using ascript::Value;

// The daily confirmation as the server's scripts see it: getme() and the two
// operations it may call, their numbers read as 32-bit integers. Nothing
// else of the dialog or the program is reachable through it.
struct DailyObject final : ascript::NativeObj {
    std::string textForm() const override { return "[object Dailydecision]"; }
    Value get(const std::string& key) const override
    {
        // A missing argument reads as 0, so setMsg(5) from a script means id 5 and type 0.
        auto arg = [](std::span<const Value> a, size_t i) { return i < a.size() ? ascript::ops::toInt32(a[i]) : 0; };
        if (key == "getme") {
            // The object has no state, so a new one serves as well as the first. Returning it lets
            // a script chain getme().setMsg(...), and the dialog itself is built only when one of
            // the operations runs.
            auto self = std::make_shared<DailyObject>();
            return ascript::makeFunction("getme", 0, [self](const Value&, std::span<const Value>) {
                return Value(std::static_pointer_cast<ascript::NativeObj>(self));
            });
        }
        if (key == "setMsg")
            return ascript::makeFunction("setMsg", 2, [arg](const Value&, std::span<const Value> a) {
                Dailydecision::getme().setMsg(arg(a, 0), arg(a, 1));
                return Value();
            });
        if (key == "setsdButtonState")
            return ascript::makeFunction("setsdButtonState", 1, [arg](const Value&, std::span<const Value> a) {
                Dailydecision::getme().setsdButtonState(arg(a, 0));
                return Value();
            });
        // Any other name yields an empty value, not an error.
        return Value();
    }
    std::vector<std::string> keys() const override { return {"getme", "setMsg", "setsdButtonState"}; }
};

} // namespace

// Makes the dialog known twice: to the Lua side as a maker that builds it on demand, and to the
// scripts as an object.
void Dailydecision::registerMaker()
{
    auto maker = [] {
        // Called for its effect of filling the instance; it returns a reference, while the maker
        // has to hand out the shared pointer.
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    };
    LuaScript::registerDialog("Dailydecision", maker);
    // One object serves both the short and the qualified name, so scripts may use either.
    const Value obj(std::static_pointer_cast<ascript::NativeObj>(std::make_shared<DailyObject>()));
    Script::registerDef("Dailydecision", obj);
    Script::registerDef("ui.copy.Dailydecision", obj);
}

} // namespace client
