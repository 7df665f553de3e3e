/*
 * Runs two NPC side panels that answer taps by sending Lua packs to the server. The exchange panel
 * opens on its introduction view; picking a kind sends a request, and a reply reaching OnScriptMsg
 * fills the exchange view and switches to it. Option taps pass through the action gate, whose key
 * is held until a reply releases it or it times out. The hall panel is filled through a call
 * registered by name, and the key it is given also sets the NPC it anchors to.
 */
#include "ui/character/lymg_npcDialog.h"

#include <stdexcept>

#include "StructDefines/stItemBase.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfRow.h"
#include "engine/Sprintf.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/MarkupLabel.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kExchange = "lymg_npcDialog";
constexpr const char* kHall = "zhuanshengsdialog";
// The prefix of the three exchange options' keys.
constexpr const char* kExchangeAction = "exchange:";

std::string lymg(int i) { return bits::text("lymg_str", i); }

// A button the layout lacks is skipped, so the other handlers are still attached. The handlers
// capture the dialog by pointer and must not outlive it.
void onTap(VzDialog& d, int id, std::function<void()> fn)
{
    if (auto b = d.getButton(id)) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

} // namespace

// ---------------------------------------------------------------- exchange

lymg_npcDialog& lymg_npcDialog::getme()
{
    bits::makeSingle(instance, kExchange, "ui_lymg_npc");
    return *instance;
}

void lymg_npcDialog::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    // Panel 3 is the introduction view and panel 2 the exchange view; OnScriptMsg swaps them once
    // a reply has come.
    if (auto p = getPanel(3)) p->setVisible(true);
    if (auto p = getPanel(2)) p->setVisible(false);
    bits::showMarkup(getLabel(5), lymg(0), false);
    bits::showMarkup(getLabel(6), lymg(1), false);
    onTap(*this, 1, [this] { setVisible(false); });
    onTap(*this, 7, [this] { enter(); });
    onTap(*this, 8, [this] { chooseKind(2); });
    onTap(*this, 9, [this] { chooseKind(1); });
    // An exchange (of the current kind) is held until the exchange reply or
    // the reply timeout.
    onTap(*this, 17, [this] { exchange(1); });
    onTap(*this, 16, [this] { exchange(2); });
    onTap(*this, 15, [this] { exchange(3); });
}

// Kind 2 and option 3 give "exchange:2,3". The common prefix is what lets OnScriptMsg release a
// held key without knowing the option.
std::string lymg_npcDialog::exchangeKey(int kind, int option)
{
    return kExchangeAction + std::to_string(kind) + "," + std::to_string(option);
}

void lymg_npcDialog::exchange(int n)
{
    // Sends only if the gate lets the key in, so repeated taps on one option send a single request
    // while it is held. Another option or kind has its own key and is not blocked.
    if (actionGate()->enter(exchangeKey(kind_, n))) option(n);
}

void lymg_npcDialog::enter()
{
    LuaScript::sendLuaPack("LianYuMoGongDuihuan_Enter");
    setVisible(false);
}

// For kind 2 the payload is "lymg_npcDialog`2,2,0"; the last 0 stands where option() puts 1 to 3.
// The view does not change here, as that waits for the reply, but kind_ changes at once and later
// option taps use it.
void lymg_npcDialog::chooseKind(int kind)
{
    const std::string k = std::to_string(kind);
    LuaScript::sendLuaPack("LianYuMoGongDuihuan_openView", std::string(kExchange) + "`" + k + "," + k + ",0");
    kind_ = kind;
}

// Sends without asking the gate; taps come through exchange(). With kind 1 and n 3 the payload is
// "lymg_npcDialog`1,1,3".
void lymg_npcDialog::option(int n)
{
    const std::string k = std::to_string(kind_);
    LuaScript::sendLuaPack("LianYuMoGongDuihuan_openView",
                           std::string(kExchange) + "`" + k + "," + k + "," + std::to_string(n));
}

void lymg_npcDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto f = bits::cut(fields[0], '+');
    const int code = bits::leadingInt(f[0]);
    // Any other code leaves the view as it is and releases nothing, so a held exchange then waits
    // for another reply or the timeout.
    if (code != 1 && code != 2) return;
    // The reply names no option: it settles the exchange owed longest.
    actionGate()->releaseOldestMatching(kExchangeAction);
    // Parts missing at the end of a short reply read as empty text instead of running past the
    // vector.
    auto at = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    bits::showMarkup(getLabel(10), lymg(code == 2 ? 2 : 3), false);
    if (auto l = getLabel(24)) l->setText(sprintf(lymg(8), at(1)));
    if (auto l = getLabel(19)) l->setText(sprintf(lymg(7), at(5)));
    if (auto l = getLabel(18)) l->setText(sprintf(lymg(7), at(6)));
    // An id that is not a number, or has no item row, shows the fallback text in place of the
    // name. The count is appended as received: a name "A" and a count "5" give "Ax5".
    auto itemText = [](const std::string& id, const std::string& count, const std::string& missing) {
        int n = 0;
        const auto base = bits::exactInt(id, n) ? mydb_gamecfg::mydb_item_base_map_get(n) : nullptr;
        return (base ? base->name : missing) + "x" + count;
    };
    if (auto l = getLabel(23)) l->setText(itemText(at(2), at(3), lymg(9)));
    if (auto l = getLabel(25)) l->setText(itemText(at(7), at(8), lymg(code == 2 ? 10 : 11)));
    if (auto p = getPanel(2)) p->setVisible(true);
    if (auto p = getPanel(3)) p->setVisible(false);
}

// ---------------------------------------------------------------- rebirth hall

zhuanshengsdialog& zhuanshengsdialog::getme()
{
    bits::makeSingle(instance, kHall, "zhuanshengshandialog");
    return *instance;
}

void zhuanshengsdialog::registerCalls()
{
    hud::registerCall("zhuanshengsdialog.setuiinfo", [](const hud::Fields& f) {
        // No argument counts as an empty key. A failed fill becomes an exception, so that whoever
        // made the call by name learns of it.
        if (!getme().setuiinfo(f.empty() ? std::string() : f[0])) throw std::runtime_error("no rebirth-hall row");
    });
}

void zhuanshengsdialog::LoadokInit()
{
    NpcSidePanel::LoadokInit();
    onTap(*this, 4, [this] { enter(); });
    onTap(*this, 5, [this] { setVisible(false); });
}

bool zhuanshengsdialog::setuiinfo(const std::string& key)
{
    // The row is looked up before anything is changed, so an unknown key leaves the old texts and
    // npcId_ in place.
    const BdfRow row = mydb_gamecfg::mydb_activenpc_get(HashKey(key));
    if (!row) {
        platform::logWarn(kHall, "no activity NPC row " + key);
        return false;
    }
    npcId_ = bits::leadingInt(key);
    bits::showMarkup(getLabel(2), row.getText("des1"));
    auto upper = getLabel(3);
    auto lower = getLabel(6);
    bits::showMarkup(upper, row.getText("des2"));
    bits::showMarkup(lower, row.getText("des3"));
    // Stacks the two texts with a gap of 20 and centres them in a band 400 high that starts at y
    // 219. This has to follow showMarkup, since the heights depend on the text. Heights of 100 and
    // 80 give h = 200 and y = 219 + 100 = 319; a block taller than 400 starts above 219.
    if (auto p = getPanel(10); p && upper && lower) {
        upper->setPosition(0, 0);
        lower->setPosition(0, upper->height() + 20);
        const float h = upper->height() + lower->height() + 20;
        p->setHeight(h);
        p->setPosition(18, 219 + (400 - h) / 2);
    }
    return true;
}

void zhuanshengsdialog::enter() { LuaScript::sendLuaPack("ZhuangshenShengdianjinru"); }

} // namespace client
