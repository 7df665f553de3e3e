/*
 * Shows the first top-up gift and the five daily tiers on one shared layout and sends their
 * claims. Gift lists come in through the HUD calls registered at the end and stay in static
 * members, so they are at hand when a dialog opens later. Each dialog asks for its state on
 * loading; the answer, cut at the plus signs, decides whether the claim or the top-up button
 * shows. A claim locks its button until an answer with sub-code 2 releases it.
 */
#include "ui/topup/TopUpGiftDialogs.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "core/mydb_gamecfg.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

void onTap(const std::shared_ptr<VzButton>& b, std::function<void()> fn)
{
    if (b) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

std::vector<std::string> cutPayload(const std::vector<std::string>& fields)
{
    return fields.empty() ? std::vector<std::string>{} : bits::cut(fields[0], '+');
}

std::shared_ptr<itembox> slot(int id, int count, int binding)
{
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    box->init();
    box->isShowOpera = false;
    box->setItemIdandCount(id, count, 0, 0, uint32_t(binding));
    return box;
}

void closeThroughHud(VzDialog* d)
{
    if (control::instance) control::instance->ClosethisDialog(d);
    else d->Close();
}

} // namespace

void TopUpGiftDialog::toTopUp()
{
    closeThroughHud(this);
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

// The first top-up dialog puts its boxes straight into the row and has no frames; in the daily one
// each box sits in a frame, and removing the frame takes the box off the row.
void TopUpGiftDialog::clearSlots()
{
    for (auto& s : m_slots) s->dispose();
    for (auto& f : m_frames) f->removeFromParent();
    m_slots.clear();
    m_frames.clear();
}

// ---------------------------------------------------------------- first top-up

FirstTopUpDialog& FirstTopUpDialog::getme()
{
    if (!instance) {
        // The pointer is set before build, so code that runs during the build already finds the
        // instance. The bound callback drops it, after which getme makes a new dialog.
        instance = std::make_shared<FirstTopUpDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void FirstTopUpDialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// The payload 25+0+101=2=1=7-102=1=0 becomes {101, 2, 1, 7} and {102, 1, 0}. One without a list
// leaves the stored gifts alone.
void FirstTopUpDialog::SetAwardsData(const std::vector<std::string>& f)
{
    if (f.size() < 3 || f[2].empty()) return;
    m_aItemsData.clear();
    for (const std::string& entry : bits::cut(f[2], '-')) {
        std::vector<int> values;
        for (const std::string& v : bits::cut(entry, '=')) values.push_back(bits::leadingInt(v));
        m_aItemsData.push_back(std::move(values));
    }
}

void FirstTopUpDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // The layout serves both dialogs: this one shows panel 3 and hides panel 4, and the daily one
    // switches them the other way round.
    if (auto p = getPanel(3)) p->setVisible(true);
    if (auto p = getPanel(4)) p->setVisible(false);
    onTap(getButton(1), [this] { onCloseButton(); });
    onTap(getButton(9), [this] { toTopUp(); });
    // The claim waits for its answer (2).
    requestButton(getButton(10), "claim", [this] { onClaim(); });
    initItmes();
    LuaScript::sendLuaPack("shouchong_sys", "FirstTopUpDialog`1,0");
}

void FirstTopUpDialog::initItmes()
{
    auto row = getPanel(7);
    if (m_aItemsData.empty() || !m_slots.empty() || !row) return;
    for (size_t i = 0; i < m_aItemsData.size(); ++i) {
        const auto& v = m_aItemsData[i];
        // A short entry gets no box but keeps its place, since x follows i: the third entry stands
        // at 2 * (82 + 8) = 180 either way.
        if (v.size() < 3) continue;
        auto box = slot(v[0], v[1], v[2]);
        if (v.size() > 3) {
            box->getStitem().btStrengCount = v[3];
            box->changeQHCount(v[3]);
        }
        box->setPosition(float(i) * (ITEM_WIDTH + ITEM_GAP), 0);
        row->addChild(box);
        m_slots.push_back(box);
    }
}

void FirstTopUpDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    const auto f = cutPayload(fields);
    if (f.size() < 2) return;
    const int sub = bits::leadingInt(f[0]), v = bits::leadingInt(f[1]);
    if (sub == 2) actionGate()->release("claim");
    if (sub == 1) {
        if (v == STATE_HAVEGOT) return onCloseButton();
        if (auto b = getButton(9)) b->setVisible(v == STATE_NOTOPUP);
        if (auto b = getButton(10)) b->setVisible(v != STATE_NOTOPUP);
    } else if (sub == 2) {
        // 99 empties the list, so a dialog opened again builds no boxes until new gifts arrive.
        // Any other value keeps the dialog open with a message, and the claim can be sent again
        // because its lock is already released.
        if (v == 99) {
            m_aItemsData.clear();
            return onCloseButton();
        }
        setServerGlobalStringMsg(bits::text("system", 201), 6);
    }
}

void FirstTopUpDialog::onClaim() { LuaScript::sendLuaPack("shouchong_sys", "FirstTopUpDialog`2,1"); }

void FirstTopUpDialog::onCloseButton()
{
    LuaScript::sendLuaPack("shouchong_sys", "control`25,0");
    closeThroughHud(this);
}

void FirstTopUpDialog::dispose()
{
    clearSlots();
    VzDialog::dispose();
}

// ---------------------------------------------------------------- daily top-up

DailyTopUpDialog& DailyTopUpDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<DailyTopUpDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void DailyTopUpDialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// Fields 2 to 6 are the states of tiers 1 to 5, and each later field is one tier's list:
// 3-101=2=1-102=5 is stored under 3 as 101=2=1 and 102=5. Fewer than eight fields change nothing,
// so the last full payload stays in force.
void DailyTopUpDialog::setAwardsData(const std::vector<std::string>& f)
{
    if (f.size() < 8) return;
    states.clear();
    for (size_t i = 2; i <= 6; ++i) states.push_back(bits::leadingInt(f[i]));
    m_sAwardsData.clear();
    for (size_t i = 7; i < f.size(); ++i) {
        auto parts = bits::cut(f[i], '-');
        const int tier = bits::leadingInt(parts[0]);
        parts.erase(parts.begin());
        m_sAwardsData[tier] = std::move(parts);
    }
}

bool DailyTopUpDialog::hasAward() { return std::find(states.begin(), states.end(), STATE_CANGET) != states.end(); }

// Looks at the given payload alone, where the overload above looks at the stored states.
bool DailyTopUpDialog::hasAward(const std::vector<std::string>& f)
{
    // The five tier states are fields 2 to 6, read as setAwardsData reads
    // them; a payload without them has none to claim.
    for (size_t i = 2; i <= 6 && i < f.size(); ++i)
        if (bits::leadingInt(f[i]) == STATE_CANGET) return true;
    return false;
}

void DailyTopUpDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto p = getPanel(2)) p->setBgImage("firstdaily_title2", "1");
    if (auto p = getPanel(3)) p->setVisible(false);
    if (auto p = getPanel(4)) p->setVisible(true);
    onTap(getButton(1), [this] { onCloseButton(); });
    onTap(getButton(16), [this] { toTopUp(); });
    requestButton(getButton(17), "claim", [this] { onClaim(); });
    if (auto l = getLabel(20)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    LuaScript::sendLuaPack("meirichongzhi_sys", "DailyTopUpDialog`1,0");
}

void DailyTopUpDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    const auto f = cutPayload(fields);
    if (f.empty()) return;
    // Stored first, because initInfo below builds its boxes from these lists.
    setAwardsData(f);
    const int sub = bits::leadingInt(f[0]);
    if (sub == 2) actionGate()->release("claim");
    if ((sub != 1 && sub != 2) || f.size() < 7) return;
    m_nMoney = bits::leadingInt(f[1]);
    int claimable = 0, next = 0;
    for (int t = 1; t <= 5; ++t) {
        // Tier t has its state in field t + 1. States 1, 0, 2, 2, 2 give claimable 2 and next 3;
        // the lowest tier of each kind is kept, and a claimable one goes before one still to be
        // topped up.
        const int s = bits::leadingInt(f[size_t(t + 1)]);
        if (!claimable && s == STATE_CANGET) claimable = t;
        if (!next && s == STATE_NOTOPUP) next = t;
    }
    auto claim = getButton(17), topUp = getButton(16);
    auto missing = getLabel(20);
    if (claimable) {
        m_nIndex = claimable;
        if (claim) claim->setVisible(true);
        if (topUp) topUp->setVisible(false);
        if (missing) missing->setText("");
        initInfo(claimable);
    } else if (next) {
        m_nIndex = next;
        if (claim) {
            claim->setRecordID(282 + next);
            claim->setVisible(false);
        }
        if (topUp) topUp->setVisible(true);
        // With a need of 100 and 30 paid, the label names 70 as missing.
        if (const BdfRow row = mydb_gamecfg::mydb_dailyCharge_get(HashKey(std::to_string(next))); row && missing) {
            missing->setHtmlText("<font color='#ffffff'>还差 </font><font color='#00ff00'>" +
                                 std::to_string(row.getInt("need") - m_nMoney) +
                                 "元宝</font><font color='#ffffff'>可领取奖励</font>");
            // Centred only after the text is set: the label sizes itself to its text, so its width
            // is final here.
            if (topUp) missing->setPosition(topUp->x() + (topUp->width() - missing->width()) / 2, missing->y());
        }
        initInfo(next);
    } else {
        if (claim) claim->setVisible(false);
        if (topUp) topUp->setVisible(false);
        if (missing) missing->setText("");
        // Neither kind is left, so the last tier stays on display without buttons.
        initInfo(5);
    }
}

void DailyTopUpDialog::initInfo(int tier)
{
    const BdfRow row = mydb_gamecfg::mydb_dailyCharge_get(HashKey(std::to_string(tier)));
    // A tier without a row leaves the former plate, price and boxes in place.
    if (!row) return;
    if (auto p = getPanel(19)) {
        // The panel takes its plate's size: a wider box than the plate
        // would leave its right part bare.
        p->setBgImage(row.getText("image"), "1", true);
        // The plate is centred in panel 12: a panel width of 600 and a plate of 500 give x 50.
        const float ref = getPanel(12) ? getPanel(12)->width() : 0;
        p->setPosition((ref - float(row.getInt("width"))) / 2, 0);
    }
    if (auto l = getLabel(18))
        l->setHtmlText("<font color='#ffffff'>礼包总价值 </font><font color='#00ff00'>" +
                       std::to_string(row.getInt("money")) + "元宝</font>");
    initItems(tier);
}

void DailyTopUpDialog::initItems(int tier)
{
    auto it = m_sAwardsData.find(tier);
    auto row = getPanel(14);
    if (it == m_sAwardsData.end() || !row) return;
    // Cleared only once the new list is found, so a tier without one keeps the boxes on screen.
    clearSlots();
    size_t place = 0;
    for (const std::string& award : it->second) {
        const auto v = bits::cut(award, '=');
        // Counted before the check, so a short entry leaves its gap as in initItmes.
        const size_t i = place++;
        if (v.size() < 2) continue;
        auto frame = std::make_shared<VzPanel>();
        frame->setBgImage("firstdaily_item", "1");
        frame->setPosition(float(i) * (ITEM_WIDTH + ITEM_GAP), 0);
        auto box = slot(bits::leadingInt(v[0]), bits::leadingInt(v[1]), v.size() > 2 ? bits::leadingInt(v[2]) : 0);
        frame->addChild(box);
        row->addChild(frame);
        m_frames.push_back(frame);
        m_slots.push_back(box);
    }
}

void DailyTopUpDialog::onClaim()
{
    LuaScript::sendLuaPack("meirichongzhi_sys", "DailyTopUpDialog`2," + std::to_string(m_nIndex));
}

void DailyTopUpDialog::onCloseButton()
{
    LuaScript::sendLuaPack("meirichongzhi_sys", "control`26,0");
    closeThroughHud(this);
}

void DailyTopUpDialog::dispose()
{
    clearSlots();
    VzDialog::dispose();
}

// The two calls store gift lists without needing an open dialog; the query only looks at the
// fields it is handed.
void registerTopUpGiftCalls()
{
    hud::registerCall("FirstTopUpDialog.SetAwardsData", [](const hud::Fields& f) { FirstTopUpDialog::SetAwardsData(f); });
    hud::registerCall("DailyTopUpDialog.setAwardsData", [](const hud::Fields& f) { DailyTopUpDialog::setAwardsData(f); });
    hud::registerQuery("DailyTopUpDialog.hasAward", [](const hud::Fields& f) { return DailyTopUpDialog::hasAward(f); });
}

} // namespace client
