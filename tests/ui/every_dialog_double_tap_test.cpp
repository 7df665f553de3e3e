// Two quick taps on any button of any dialog ask the server once: every
// visible, enabled button of every registered dialog (each row of a list on
// its own) is tapped twice through the stage, 100 ms apart on the manual
// clock, once the dialog has stopped moving, and no request (a script call,
// any other message) that the first tap sent goes out again with the same
// bytes after the second. The second tap must land on the button itself:
// one that has moved from under the finger was not tapped twice at all.
// Besides the states the roads leave the dialogs in, the states reached only
// after the server's answers (pages, lists, claims) are swept the same way.
#include "EveryDialogFixture.h"
#include "ServerSays.h"
#include "../MsgDefines/WireBuilder.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

#include "com/ostrel/deviceInfo.h"
#include "component/VzEdit.h"
#include "component/VzTab.h"
#include "component/VzTabButton.h"
#include "platform/Settings.h"
#include "ui/bag.h"
#include "ui/guild/guildDialog.h"
#include "component/VzTouchSheet.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/MallMessages.h"
#include "ui/mall/MsgProc_Mall.h"
#include "ui/warehouseDialog.h"

namespace kit {
namespace {

// Buttons that may ask again at once: what they ask for changes nothing on
// the server, and a player taps them to look, or it spends and claims
// nothing, so a second ask costs nothing (dialog, button key, reason).
struct Free {
    const char* dialog;
    const char* button;
    const char* reason;
};
const Free kMayRepeat[] = {
    {"TeammDialog", "#1/8/200/58", "founds a team: spends and claims nothing"},
    {"addfriendsDialog", "#1/16/#1/#0/19/27/17/18", "asks to add a friend: spends and claims nothing"},
    {"addfriendsDialog", "#1/16/#1/#0/19/27/17/18@2", "as above"},
    {"addfriendsDialog", "#1/16/#1/#0/19/27/17/18@3", "as above"},
    {"addfriendsDialog", "#1/25", "as above"},
    {"addfriendsDialog", "#1/9", "asks to add every recommended friend: spends and claims nothing"},
    {"newfriendsDialog", "#1/46/47", "as above"},
    {"herosummondialog", "#1/28", "summons an own hero: spends and claims nothing"},
    {"mailDialog", "#1/11", "clears the mailbox: a second clear of an empty box deletes nothing"},
    {"zhuanshengsdialog", "#1/4", "enters the rebirth hall: spends and claims nothing, the server moves the player"},
    {"newfriendsDialog", "#1/5", "the friends tab: asks for the list it shows"},
    {"newfriendsDialog", "#1/7", "the enemies tab: asks for the list it shows"},
    {"newfriendsDialog", "#1/8", "the blacklist tab: asks for the list it shows"},
    {"bag", "#1/33", "sorting: a second sort of a sorted bag changes nothing"},
    {"warehouseDialog", "#1/10", "sorting: a second sort of a sorted warehouse changes nothing"},
    {"ConsignSalesDialog", "#1/1/5/33", "the previous page: asks for the page it shows"},
    {"ConsignSalesDialog", "#1/1/5/36", "the next page: asks for the page it shows"},
    {"ConsignSalesDialog", "#1/1/5/37", "refresh: asks for the list it shows"},
    {"GuildEditDialog", "#2/6", "saves the same text: a second save changes nothing"},
    {"guild2Dialog", "#1/18/32/38", "a row's application or withdrawal: spends and claims nothing"},
    {"guildDialog", "#1/88/901/288", "the leave: asks the server's script, whose answer brings the confirm box"},
    {"guildDialog", "#1/88/901/249", "enters the guild base: spends and claims nothing"},
    {"KfyzTeamDialog", "#2/25/31", "founds a battle team: spends and claims nothing, and the server answers each"},
    {"businessDialog", "#1/18", "the trade's lock: asks until the lock shows, and the server decides whose lock it is"},
    {"reviveDialog", "#2/6", "revive in town: costs nothing, and the countdown asks the same every second"},
    {"itemshowpanel", "#0/30/21/25", "stores the item: a move spends nothing"},
    {"itemshowpanel", "#0/30/21/29", "takes the item out: a move spends nothing"},
    {"itemshowpanel", "#0/30/21/101", "splits the stack: a split spends nothing"},
    // The body's points: a tap selects the point and asks for its figures.
    {"PracticeBodyDialog", "#1/20/100", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/101", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/102", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/103", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/104", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/105", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/106", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/107", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/108", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/109", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/116", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/117", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/118", "selects a point (asks for its figures)"},
    {"PracticeBodyDialog", "#1/20/119", "selects a point (asks for its figures)"},
    // The game master's panel is a staff tool: each tap is one command the
    // master means, and repeating one (more gold, another level) is its use.
    {"GMDialog", "#1/61", "staff command"},
    {"GMDialog", "#1/68", "staff command"},
    {"GMDialog", "#1/75", "staff command"},
    {"GMDialog", "#1/82", "staff command"},
    {"GMDialog", "#1/103", "staff command"},
    {"GMDialog", "#1/105", "staff command"},
    {"GMDialog", "#1/107", "staff command"},
    {"GMDialog", "#1/113", "staff command"},
    {"GMDialog", "#1/120", "staff command"},
    {"GMDialog", "#4", "staff command line"},
};

// Buttons whose first tap takes them from under the finger by design: they
// close their dialog or slide their panel away (dialog, button key, reason).
// The dialog's own close button needs no row. Any other button that is not
// under the second tap is a fault: the sweep did not tap it twice.
const Free kMayLeave[] = {
    {"FBInfoDialog", "#0/10/40/41", "leaves the dungeon: the panel closes with it"},
    {"TongGetDialog", "#0/21", "a floor's result without experience: the choice leaves the tower and the window closes"},
    {"TongGetDialog", "#0/22", "as above"},
    {"TongGetDialog", "#0/23", "as above"},
    {"TongGetDialog", "#0/24", "as above"},
    {"TongGetDialog", "#0/25", "as above"},
    {"TongGetDialog", "#0/26", "as above"},
    {"DailyTopUpDialog", "#1/1", "its close button: the dialog closes"},
    {"FirstTopUpDialog", "#1/1", "its close button: the dialog closes"},
    {"activeDialog", "#1/66", "its close button: the dialog closes"},
    {"godfurnaceDialog", "#1/2", "its close button: the dialog closes"},
    {"yunOpenserDialog", "#1/18", "its close button: the dialog closes"},
    {"active_duobaoinfo", "#0/10/13", "back: leaves the activity map, the panel closes"},
    {"active_jianianhuainfo", "#0/10/13", "back: leaves the activity map, the panel closes"},
    {"active_zhengfenginfo", "#0/10/13", "back: leaves the activity map, the panel closes"},
    {"friendsBeAddDialog", "#1/7", "accepts the friend request: the question closes"},
    {"friendsBeAddDialog", "#1/8", "refuses the friend request: the question closes"},
    {"levelUpDialog", "#1/12", "claims the level gift: the dialog closes"},
    {"randomStarOver", "#1/24", "its close button: the panel hides"},
    {"randomStarOver", "#1/16",
     "not the tap: the repeatables road ends on the server's answer to its own hand-in (the ring done), and the panel "
     "slides out half a second after that answer; the sweep's taps on the gold hand-in meet that slide"},
    {"tongtianTarDialog", "#0/14", "enters the tower: the panel hides for the trip"},
    {"welcomedialog", "#1/2", "starts the game: the welcome closes"},
    {"zqhmobaiexp", "#1/5", "pays the worship: the question closes"},
    {"kf_zqhdialog", "#1/14/200/4", "goes to the sign-up: the dialog closes for the walk"},
    {"itemshowpanel", "#0/30/21/50", "discards the item: the tooltip closes with it"},
    {"GuildFireTipDialog", "#1/7", "confirms the dismissal: the question closes"},
    {"asktointvGroup", "#1/7", "accepts the invitation: the question closes"},
    {"guildalertDialog", "#1/7", "answers the guild's question: it closes"},
    {"guildalertDialog", "#1/8", "answers the guild's question: it closes"},
    {"activeDialog", "#1/20/21/#0/30/37", "joins the activity: the calendar closes for the trip"},
    // Top-up buttons: the dialog closes and the top-up opens in its place.
    {"YunCelebrationDialog", "#1/20/23", "goes to the top-up: the dialog closes"},
    {"malldialog", "#1/45", "goes to the top-up: the dialog closes"},
    {"treasuredialog", "#1/37", "goes to the top-up: the dialog closes"},
    {"vipDialog", "#1/1/4/18", "goes to the top-up: the dialog closes"},
    {"godfurnaceDialog", "#1/3/70/72", "goes to the top-up: the dialog closes"},
    {"forgingDialog", "#1/60/72/82", "goes to the top-up: the dialog closes"},
    // The teleporter's destinations: the panel closes for the trip.
    {"transfermanDialog", "#1/6", "teleports: the panel closes"},
    {"transfermanDialog", "#1/7", "teleports: the panel closes"},
    {"transfermanDialog", "#1/8", "teleports: the panel closes"},
    {"transfermanDialog", "#1/9", "teleports: the panel closes"},
    {"transfermanDialog", "#1/10", "teleports: the panel closes"},
    {"transfermanDialog", "#1/11", "teleports: the panel closes"},
    {"transfermanDialog", "#1/12/#0", "teleports: the panel closes"},
    {"transfermanDialog", "#1/12/#1", "teleports: the panel closes"},
    {"transfermanDialog", "#1/12/#2", "teleports: the panel closes"},
    {"transfermanDialog", "#1/12/#3", "teleports: the panel closes"},
    {"transfermanDialog", "#1/12/#4", "teleports: the panel closes"},
};

// Registered dialogs that do not open in the sweep, each with its reason
// (dialog, reason). Any other registered dialog that does not open fails the
// sweep, and so does one listed here that opens.
struct Unopened {
    const char* dialog;
    const char* reason;
};
const Unopened kDoesNotOpen[] = {
    {"comingsoondialog",
     "the HUD's coming-soon panel does not show when built by its name alone; it opens from the HUD's coming-soon "
     "button, which the HUD launcher sweep taps"},
};

// A row's key without its "@n": one entry stands for every row of a list.
std::string listKey(const std::string& button) {
    const size_t at = button.rfind('@');
    return at == std::string::npos ? button : button.substr(0, at);
}
template <size_t N>
bool inList(const Free (&list)[N], const std::string& dialog, const std::string& button) {
    for (const Free& f : list)
        if (dialog == f.dialog && listKey(button) == f.button) return true;
    return false;
}

class DoubleTapSweep : public EveryDialogTest {
protected:
    void TearDown() override {
        MallAllDatas::reset();
        EveryDialogTest::TearDown();
    }
    using Buttons = std::vector<std::pair<std::string, std::shared_ptr<VzButton>>>;
    // Brings an opened dialog to the state to sweep: the messages a server
    // sends it, the taps that select a page. Runs again whenever the sweep
    // opens the dialog anew.
    using Reach = std::function<void(DoubleTapSweep&, VzDialog&)>;
    // What the server has sent before the dialog opens (none for the roads'
    // states): the sweep sends it again whenever it opens the dialog anew.
    std::function<void(DoubleTapSweep&)> before;
    // The dialog to sweep when it is not the one opened (a tooltip the
    // opened dialog shows); null for the opened one.
    std::function<std::shared_ptr<VzDialog>()> target;

    // The buttons of a dialog a player can tap now, by key. Rows of a list
    // are made from one template and share their layout ids: the second and
    // later buttons of a key get "@n" so that each row is a button of its own.
    Buttons buttons(VzDialog& d) {
        Buttons out;
        std::map<std::string, int> seen;
        walk(d, [&](const std::shared_ptr<platform::DisplayObject>& o, const std::string& key) {
            auto b = std::dynamic_pointer_cast<VzButton>(o);
            if (!b) return;
            const int n = seen[key]++;
            if (b->enabled() && !b->isSelected() && shown(b.get()) && reachable(b.get()))
                out.emplace_back(n == 0 ? key : key + "@" + std::to_string(n + 1), b);
        });
        return out;
    }

    // Runs frames until the dialog stands still: no button and no parent of
    // one is in a move, and every button stands where it stood a frame ago.
    // Slides and moves last a few hundred ms; the cap stops a dialog that
    // never rests.
    void settle(VzDialog& d) {
        constexpr int kCapMs = 3000, kStepMs = 50;
        std::vector<platform::Rectangle> last;
        for (int t = 0; t <= kCapMs; t += kStepMs) {
            const Buttons bs = buttons(d);
            std::vector<platform::Rectangle> now;
            bool moving = d.moving();
            for (const auto& [key, b] : bs) {
                now.push_back(b->getBounds(nullptr));
                for (const platform::DisplayObject* o = b.get(); o && o != &d && !moving; o = o->parent())
                    moving = o->moving();
            }
            // A first look has nothing to compare with, unless there is no button.
            const bool still = (now.empty() || !last.empty()) && samePlaces(last, now);
            if (!moving && still) return;
            last = std::move(now);
            frame(kStepMs);
        }
    }
    static bool samePlaces(const std::vector<platform::Rectangle>& a, const std::vector<platform::Rectangle>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].width != b[i].width || a[i].height != b[i].height) return false;
        return true;
    }

    static std::string describe(const Sent& s) {
        if (s.number == 2330) return "call \"" + s.callText() + "\"";
        std::ostringstream o;
        o << "message " << s.number << " (" << s.bytes.size() << " bytes)";
        return o.str();
    }
    // The dialog a display object belongs to (the innermost), or null.
    static const VzDialog* dialogOf(const platform::DisplayObject* o) {
        for (; o; o = o->parent())
            if (auto* d = dynamic_cast<const VzDialog*>(o)) return d;
        return nullptr;
    }

    // What the sweep found: buttons that asked twice, buttons the second tap
    // missed, and how many were tapped.
    struct Findings {
        std::vector<std::string> twice, missed;
        // The dialogs that did not open (not built, or not shown).
        std::vector<std::string> unopened;
        size_t dialogs = 0, tapped = 0;
    };

    // Every dialog but keep goes, and so does the HUD's better-gear prompt,
    // which the roads' bag brings up over the screen's middle.
    void clear(const VzDialog* keep) {
        closeAllBut(keep);
        HudGearPopup::hideAndStop();
    }

    std::shared_ptr<VzDialog> openAt(const std::string& name, const Reach& reach) {
        if (before) before(*this);
        auto d = open(name);
        if (!d || !shown(d.get())) return nullptr;
        if (reach) reach(*this, *d);
        HudGearPopup::hideAndStop();
        if (target) d = target();
        if (!d || !shown(d.get())) return nullptr;
        settle(*d);
        return d;
    }

    // Taps every button of the dialog twice, the close button last; the
    // dialog opens again (and is brought back to its state) when a tap has
    // closed it. `label` names the dialog's state in the findings.
    void sweep(const std::string& name, const std::string& label, const Reach& reach, Findings& f,
               const std::string& swept = "") {
        // The lists name the dialog swept.
        const std::string& as = swept.empty() ? name : swept;
        auto d = openAt(name, reach);
        if (!d) {
            f.unopened.push_back(as);
            return;
        }
        ++f.dialogs;
        // Tabs after the page's buttons (they change the page), the close
        // button last.
        std::vector<std::string> keys, tabs;
        std::string closeKey;
        for (const auto& [key, b] : buttons(*d)) {
            if (b == d->getCloseBtn()) closeKey = key;
            else if (std::dynamic_pointer_cast<VzTabButton>(b)) tabs.push_back(key);
            else keys.push_back(key);
        }
        keys.insert(keys.end(), tabs.begin(), tabs.end());
        if (!closeKey.empty()) keys.push_back(closeKey);
        for (const std::string& key : keys) {
            if (!d || !shown(d.get())) {
                clear(nullptr);
                d = openAt(name, reach);
                if (!d) break;
            }
            // The button and the point a player taps it at; an earlier tap
            // may have changed the dialog's state (a drawer closed, a page
            // changed, a row gone), so once more from the start if it is
            // gone or covered.
            std::shared_ptr<VzButton> b;
            platform::Point at{};
            for (int attempt = 0; attempt < 2 && !b; ++attempt) {
                if (attempt > 0) {
                    clear(nullptr);
                    d = openAt(name, reach);
                    if (!d) break;
                }
                settle(*d);
                auto bs = buttons(*d);
                auto it = std::find_if(bs.begin(), bs.end(), [&](const auto& p) { return p.first == key; });
                if (it == bs.end()) continue;
                const auto box = it->second->getBounds(nullptr);
                at = {box.x + box.width / 2, box.y + box.height / 2};
                auto* hit = rt->stage().hitTest(at);
                if (hit && hit->isInside(it->second.get())) b = it->second;
            }
            if (!d) break;
            if (!b) continue; // gone, or covered: a player's tap lands elsewhere
            ++f.tapped;
            const std::string caption = b->text();
            const std::string who = label + " " + key + (caption.empty() ? "" : " \"" + caption + "\"");
            const bool closer = b == d->getCloseBtn();
            const size_t before = sent.size();
            tap(at.x, at.y);
            frame(50);
            frame(50);
            const size_t between = sent.size();
            // Where the second tap lands: on the button, on what the first
            // opened over it, or elsewhere because the button went.
            if (between > before && !closer && !inList(kMayLeave, as, key)) {
                auto* second = rt->stage().hitTest(at);
                const VzDialog* over = second ? dialogOf(second) : nullptr;
                const bool onIt = second && second->isInside(b.get());
                const bool covered = over && over != d.get() && !over->isInside(d.get()) && shown(d.get());
                if (!shown(d.get())) f.missed.push_back(who + ": its dialog closed");
                else if (!onIt && !covered) f.missed.push_back(who + ": no longer under the tap");
            }
            tap(at.x, at.y);
            for (int i = 0; i < 3; ++i) frame();
            std::vector<std::string> again;
            for (size_t i = between; i < sent.size(); ++i)
                for (size_t j = before; j < between; ++j)
                    if (sent[i].number == sent[j].number && sent[i].bytes == sent[j].bytes) {
                        again.push_back(describe(sent[i]));
                        break;
                    }
            const bool tab = std::dynamic_pointer_cast<VzTabButton>(b) != nullptr;
            if (!again.empty() && !tab && !inList(kMayRepeat, as, key)) {
                std::string line = who + ":";
                for (const auto& a : again) line += " " + a;
                f.twice.push_back(line);
            }
            // Whatever the taps opened goes; the dialog stays for its next button.
            if (d && shown(d.get())) clear(d.get());
        }
        clear(nullptr);
    }

public:
    // An NPC's talk document as the server sends it (the NPC's id, the document).
    void talk(uint32_t npc, const std::string& utf8) {
        says::talk(npc, utf8);
        frame();
    }
    // A container's list as the server sends it (771).
    void itemList(int container, const std::vector<std::array<int, 3>>& items) {
        says::itemList(container, items);
        frame();
    }
    // The guild's warehouse as the server sends it in one chunk (43/4): one
    // piece (item id, base id).
    void guildStock(uint64_t id, uint32_t base) {
        platform::Bytes body{11012 >> 8, 11012 & 0xFF, 3, 0, 0, 0, 0, 1, 0, 0, 0};
        platform::Bytes item(stItem::SIZE, 0);
        for (int k = 0; k < 8; ++k) item[size_t(k)] = uint8_t(id >> (8 * k));
        for (int k = 0; k < 4; ++k) item[size_t(8 + k)] = uint8_t(base >> (8 * k));
        body.insert(body.end(), item.begin(), item.end());
        receive(body);
    }
    // A tap on the first item a sheet of the dialog shows.
    void tapFirstItem(VzDialog& d, int sheet) {
        auto s = d.getTouchSheet(sheet);
        ASSERT_TRUE(s) << "sheet " << sheet;
        for (int i = 0; i < s->getContentNumChild(); ++i)
            if (auto b = std::dynamic_pointer_cast<itembox>(s->getContentChild(i))) return tapAt(b);
        FAIL() << "sheet " << sheet << " shows no item";
    }
    // The mall's catalogue as the server sends it: (item, cost type, price)
    // entries, the cost type 2 for yuanbao.
    void catalogue(const std::vector<std::array<int, 3>>& entries) {
        wiretest::Wire w;
        w.i32(0).i8(0).i8(0).u8(stMallGetAllItemRetDecoder::value >> 8).u8(stMallGetAllItemRetDecoder::value & 0xFF);
        w.i32(int32_t(entries.size()));
        for (const auto& [item, cost, price] : entries) {
            w.u32(uint32_t(item)).u8(0).u32(uint32_t(price)).u32(uint32_t(price)).i8(0).u32(0).u32(0).i8(1).i8(cost).i32(1);
            w.text("", 253).i8(0).i8(0);
        }
        MsgProc_Mall::ProcessMsg(stMallGetAllItemRetDecoder::value, w.bytes());
        frame();
    }
    // A script message as the server sends it.
    void server(const std::string& text) {
        LuaScript::script(text);
        frame();
    }
    // A player's tap on a control of the dialog, hit-tested through the stage.
    void tapAt(const std::shared_ptr<VzComponent>& c) {
        ASSERT_TRUE(c);
        if (VzDialog* d = dialogFor(*c)) settle(*d);
        ASSERT_TRUE(tapButton(c));
        frame();
    }
    // A tap on a tab of the dialog's tab control (layout id 1).
    void tapTab(VzDialog& d, int index) {
        auto tabs = d.getTab(1);
        ASSERT_TRUE(tabs && tabs->entry(index)) << index;
        tapAt(tabs->entry(index)->button);
    }

protected:
    static VzDialog* dialogFor(VzComponent& c) {
        for (platform::DisplayObject* o = &c; o; o = o->parent())
            if (auto* d = dynamic_cast<VzDialog*>(o)) return d;
        return nullptr;
    }

    static void expectClean(const Findings& f) {
        std::string twice, missed;
        for (const auto& l : f.twice) twice += "\n  " + l;
        for (const auto& l : f.missed) missed += "\n  " + l;
        EXPECT_TRUE(f.twice.empty()) << f.twice.size() << " buttons asked twice for two taps 100 ms apart:" << twice;
        EXPECT_TRUE(f.missed.empty()) << f.missed.size() << " buttons were not under their second tap:" << missed;
        std::cout << "[ sweep ] " << f.dialogs << " dialogs, " << f.tapped << " buttons tapped twice\n";
    }
};

TEST_F(DoubleTapSweep, NoButtonOfAnyDialogAsksTwiceForTwoQuickTaps) {
    Findings f;
    const std::vector<std::string> names = dialogNames();
    for (const std::string& name : names) sweep(name, name, nullptr, f);
    expectClean(f);
    // Every registered dialog opened, or is listed with its reason.
    std::string silent, stale;
    for (const std::string& name : f.unopened)
        if (std::none_of(std::begin(kDoesNotOpen), std::end(kDoesNotOpen), [&](const Unopened& u) { return name == u.dialog; }))
            silent += " " + name;
    for (const Unopened& u : kDoesNotOpen)
        if (std::find(f.unopened.begin(), f.unopened.end(), u.dialog) == f.unopened.end()) stale += std::string(" ") + u.dialog;
    EXPECT_TRUE(silent.empty()) << "registered dialogs that did not open, with no reason listed:" << silent;
    EXPECT_TRUE(stale.empty()) << "listed as not opening, yet opened:" << stale;
    EXPECT_EQ(f.dialogs + f.unopened.size(), names.size()) << "every registered dialog is swept or listed";
}

// The states the roads never leave a dialog in: pages a locked feature keeps
// shut, panels a player opens, claims and lists that come with the server's
// answers. Each is reached as a player and the server would reach it.
struct Scene {
    const char* dialog;
    const char* state;
    std::function<void(DoubleTapSweep&)> before;
    std::function<void(DoubleTapSweep&, VzDialog&)> reach;
};

// The HUD's icon records and the features the server opens (script codes
// 192 and 19): the rebirth (8), reincarnation (32) and soul (42) pages.
void openFeatures(DoubleTapSweep& t) {
    t.server("opendialog`control`192+90&-8&410&100&630&209&539+3+5+6=6=control_icon_huodong=opendialog*ui_activeDialog");
    t.server("opendialog`control`19+6+8+32+42");
}

// The catalogue entries of the furnace's fragment shop and of the rebirth
// drawer's two rows, paid in yuanbao.
void furnaceShop(DoubleTapSweep& t) { t.catalogue({{53, 2, 10}, {54, 2, 20}, {55, 2, 30}, {56, 2, 40}, {57, 2, 50}}); }
void rebirthShop(DoubleTapSweep& t) {
    openFeatures(t);
    t.catalogue({{29, 2, 100}, {30, 2, 200}});
}

// A stack of 20 and one of 5 in the bag, a stack of 8 in the warehouse.
void bagAndStore(DoubleTapSweep& t) {
    t.itemList(3, {{9001, 30001, 20}, {9002, 30002, 5}});
    t.itemList(2, {{9003, 30001, 8}});
}

// A member with guild points and a donatable piece (wear level 65) in the
// bag, on the guild window's warehouse page.
void guildWarehouse(DoubleTapSweep& t, VzDialog& d) {
    Game::mainPlayer().m_nGuildID = 5;
    Game::mainPlayer().m_GuildJF = 60;
    t.itemList(3, {{9101, 10202, 1}});
    auto tabs = d.getTab(guildDialog::TAB);
    ASSERT_TRUE(tabs && tabs->entry(2));
    t.tapAt(tabs->entry(2)->button);
}

TEST_F(DoubleTapSweep, NoButtonAsksTwiceInTheStatesTheServerLeadsTo) {
    const Scene scenes[] = {
        {"tongtianTarDialog", "the floor's claim shown", nullptr,
         [](DoubleTapSweep& t, VzDialog&) { t.server("opendialog`tongtianTarDialog`2+1+5+1"); }},
        {"FBInfoDialog", "the award state of a daily dungeon", nullptr,
         [](DoubleTapSweep& t, VzDialog&) {
             t.server("opendialog`control`1+rcfb+125+3+10+<item id='30001' co='2'/>");
             t.server("opendialog`control`2+0+0+0+20");
         }},
        {"guild2Dialog", "the founding panel with a name typed", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapAt(d.getButton(23));
             if (auto e = d.getEdit(26)) e->setText("龙门");
         }},
        {"KfyzTeamDialog", "the creation view with a name typed", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.server("opendialog`KfyzTeamDialog`1+1");
             if (auto e = d.getEdit(32)) e->setText("猛虎");
         }},
        {"activenpcNormalDialog", "the options of an NPC's talk document", nullptr,
         [](DoubleTapSweep& t, VzDialog&) {
             t.talk(88, "<r text='活动' id='88'><q t='兑换一次' f='huodong_duihuan#1' isn='1'/>"
                        "<q t='兑换十次' f='huodong_duihuan#10'/></r>");
         }},
        // The third and fourth tracks sell their fragments in a shop that slides in.
        {"godfurnaceDialog", "the third track's shop slid in", furnaceShop,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapAt(d.getButton(13));
             t.tapAt(d.getButton(71));
         }},
        {"godfurnaceDialog", "the fourth track's shop slid in", furnaceShop,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapAt(d.getButton(14));
             t.tapAt(d.getButton(71));
         }},
        {"achievementdialog", "the medal page, its quick-buy drawer out",
         [](DoubleTapSweep& t) { t.catalogue({{26, 2, 10}, {91, 3, 20}}); },
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapAt(d.getButton(7));
             t.tapAt(d.getButton(69));
         }},
        {"bossChallengeDialog", "the quick-buy rows",
         [](DoubleTapSweep& t) { t.catalogue({{18, 2, 10}, {19, 2, 20}, {27, 3, 30}}); }, nullptr},
        {"forgingDialog", "the soul page, its quick-buy drawer out",
         [](DoubleTapSweep& t) { t.catalogue({{68, 2, 10}, {69, 2, 20}}); },
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapAt(d.getButton(13));
             t.tapAt(d.getButton(73));
         }},
        {"characterDialog", "the rebirth page, its exchange drawer out", rebirthShop,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapTab(d, 3);
             t.tapAt(d.getButton(127));
         }},
        {"characterDialog", "the reincarnation page, its exchange drawer out", openFeatures,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.tapTab(d, 4);
             t.tapAt(d.getButton(316));
         }},
        // On the full package the tip's button claims the gift.
        {"downloadfullpackage", "the full package's gift to claim",
         [](DoubleTapSweep&) {
             platform::Settings full;
             full.set("bundle.ISFULLPACKAGE", "1");
             deviceInfo::configure(full);
         },
         [](DoubleTapSweep& t, VzDialog&) {
             t.server("opendialog`control`51+0+https://dl.example.com/full.apk+<i id='30001' co='2'/>-<i id='30002' co='3'/>");
         }},
    };
    // The item tooltip, shown by a tap on an item of the dialog opened.
    const Scene tooltips[] = {
        {"bag", "a stack in the bag", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             bagAndStore(t);
             t.tapAt(static_cast<bag&>(d).cells().at(0));
         }},
        // The guild warehouse page: the tooltip's one guild button gives a
        // piece of the bag or takes one of the stock.
        {"guildDialog", "a donatable piece on the warehouse page", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             guildWarehouse(t, d);
             t.tapFirstItem(d, 136);
         }},
        {"guildDialog", "a piece of the guild's stock", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             guildWarehouse(t, d);
             t.guildStock(9201, 10202);
             t.tapFirstItem(d, 137);
         }},
        {"warehouseDialog", "a stored item", nullptr,
         [](DoubleTapSweep& t, VzDialog& d) {
             t.server("opendialog`warehouseDialog`0+24+48+0");
             bagAndStore(t);
             t.tapAt(static_cast<warehouseDialog&>(d).cells().at(0));
         }},
    };
    Findings f;
    for (const Scene& s : scenes) {
        const size_t shownBefore = f.dialogs;
        before = s.before;
        sweep(s.dialog, std::string(s.dialog) + " (" + s.state + ")", s.reach, f);
        EXPECT_GT(f.dialogs, shownBefore) << s.dialog << " was shown in " << s.state;
    }
    deviceInfo::configure(platform::Settings());
    before = nullptr;
    target = [] { return std::static_pointer_cast<VzDialog>(itemshowpanel::instance); };
    for (const Scene& s : tooltips) {
        const size_t shownBefore = f.dialogs;
        before = s.before;
        sweep(s.dialog, std::string("itemshowpanel (") + s.state + ")", s.reach, f, "itemshowpanel");
        EXPECT_GT(f.dialogs, shownBefore) << "the tooltip was shown in " << s.state;
    }
    expectClean(f);
}

// The event hubs' claim, buy and exchange rows and their pages' costly
// buttons, as the server's replies show them.
TEST_F(DoubleTapSweep, NoHubRowAsksTwiceInTheListsTheServerSends) {
    const auto hub = [](const std::string& dialog, const std::string& tabs, const std::string& reply) {
        return [dialog, tabs, reply](DoubleTapSweep& t, VzDialog&) {
            t.server("opendialog`" + dialog + "`" + tabs);
            t.server("opendialog`" + dialog + "`" + reply);
        };
    };
    const std::string people = "97+x+0+1+5-30001=1+10-40002=1";
    const std::string rank = "96+x+y+1=0=张三+2=1=null+1-30001=1+2-40002=1";
    const Scene scenes[] = {
        {"yunOpenserDialog", "a milestone list, its first row claimable", nullptr,
         hub("yunOpenserDialog", "1+3", "5+0=12+1=30+2=45+1-40001=1=1+2-40001=2=1+3-40001=3=1")},
        {"yunOpenserDialog", "finance, buyable, its first row claimable", nullptr,
         hub("yunOpenserDialog", "1+12", "14+100+0+10=20=0+30=40=1")},
        {"YunFestivalDialog", "kind 18's goals", nullptr, hub("YunFestivalDialog", "0+18", people)},
        {"YunFestivalDialog", "kind 20's goals", nullptr, hub("YunFestivalDialog", "0+20", people)},
        {"YunFestivalDialog", "kind 21's goals", nullptr, hub("YunFestivalDialog", "0+21", people)},
        {"YunFestivalDialog", "kind 23's goals", nullptr, hub("YunFestivalDialog", "0+23", people)},
        {"YunFestivalDialog", "kind 22's rank rewards", nullptr, hub("YunFestivalDialog", "0+22", rank)},
        {"YunFestivalDialog", "kind 24's rank rewards", nullptr, hub("YunFestivalDialog", "0+24", rank)},
        {"yunOpenserDialog", "the gift bags, all buyable", nullptr,
         hub("yunOpenserDialog", "1+1", "2+0+0+0+0+1-40001=1=1+2-40001=1=1+3-40001=1=1+4-40002=1=1")},
        {"yunOpenserDialog", "the boss kill, page 1 claimable", nullptr,
         hub("yunOpenserDialog", "1+2", "3+0+0+0+0+1=0=1-2=2=2+1-40001=1=1+2-40001=1=1+3-40001=1=1+4-40001=1=1")},
        {"yunOpenserDialog", "the castle siege, claimable", nullptr, hub("yunOpenserDialog", "1+7", "4+0+40001=1=1")},
        {"YunCelebrationDialog", "a generic kind's rows to claim and to buy", nullptr,
         hub("YunCelebrationDialog", "0+2", "2+1+0+a=0+b=0+登录&说明+a-lq-1-第一天-40001=1=1+b-gm-1-第二天-40002=1=1")},
        {"YunWonderfulDailog", "the daily top-up's rows", nullptr,
         hub("YunWonderfulDailog", "0+1", "1+x+0+0+a-40001=1=1+b-40002=1=1+标题+说明")},
        {"YunWonderfulDailog", "the ranking rewards", nullptr,
         hub("YunWonderfulDailog", "0+4", "3+x+y+1=0=甲+2=0=乙+1-40001=1=1+2-40002=1=1")},
        {"YunWonderfulDailog", "the all-people gift bag", nullptr, hub("YunWonderfulDailog", "0+9", "9+0+40001=1=1-40002=1=1")},
        {"YunWonderfulDailog", "the rush purchase", nullptr,
         hub("YunWonderfulDailog", "0+7", "7+0+0+50-40001=1=1+80-40002=2=0+标题+说明")},
        {"YunWonderfulDailog", "the exchange", nullptr,
         hub("YunWonderfulDailog", "0+11", "11+1+1+40001=5=1-40002=1=1+40002=5=1-40001=1=1+标题+说明")},
        {"YunWonderfulDailog", "the mystery shop", nullptr,
         hub("YunWonderfulDailog", "0+15", "15+x+100+1=0+2=0+1-40001=1=1+2-40002=1=1+1-x=10+2-x=20+说明")},
    };
    Findings f;
    for (const Scene& s : scenes) {
        const size_t shownBefore = f.dialogs;
        before = s.before;
        sweep(s.dialog, std::string(s.dialog) + " (" + s.state + ")", s.reach, f);
        EXPECT_GT(f.dialogs, shownBefore) << s.dialog << " was shown in " << s.state;
    }
    expectClean(f);
}

} // namespace
} // namespace kit
