/*
 * Runs the trade window from two sides: received messages enter through the process handlers, and
 * the player's taps through the item, amount, lock and confirm methods. A request is remembered by
 * the asker's id until the HUD icon opens the alert; the start message then names the partner and
 * shows the window. Own offers are drawn at once and sent, which clears m_bReceived, and onLock
 * does nothing until an offer message sets it again. The widgets hold the state: a side is locked
 * when its lock panel is visible, and the amounts are read back from the label texts.
 */
#include "ui/business/businessDialog.h"

#include <algorithm>
#include <charconv>

#include "MsgDefines/TradeRequestEnDecoder.h"
#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/VzFilter.h"
#include "platform/display/Quad.h"
#include "ui/DialogBits.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/business/MsgDef/TradeMessages.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "businessDialog";
constexpr const char* kLayout = "business";
// Layout panel ids, matched to slots by index: slot 0 sits in panel 21 on the own side and in
// panel 27 on the other.
constexpr std::array<int, businessDialog::SLOTS> kOwnPanels = {21, 22, 23, 24, 25};
constexpr std::array<int, businessDialog::SLOTS> kOtherPanels = {27, 28, 29, 30, 31};

void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }
void notice(const char* section, int index) { notice(bits::text(section, index)); }

using bits::sendNow;

// A whole non-negative decimal number of at most 10 digits; an empty text is 0.
bool amountOf(const std::string& s, uint64_t& out)
{
    out = 0;
    if (s.empty()) return true;
    // Ten digits reach at most 9,999,999,999, which fits 64 bits, so the parse cannot overflow.
    if (s.size() > 10) return false;
    const char* e = s.data() + s.size();
    auto r = std::from_chars(s.data(), e, out);
    // The end check refuses trailing characters: "12a" stops at the letter and returns false,
    // though out already holds 12. Callers must test the result before using out.
    return r.ec == std::errc() && r.ptr == e;
}

// Null when the id is unknown or is not a player's. The pointer owns nothing, so use it at once
// and keep the id instead, as m_cOtherPlayer does.
BaseCreature* playerInSight(uint64_t tmpId)
{
    auto c = CreatureManager::Get(std::to_string(tmpId));
    return c && c->isPlayer() ? c.get() : nullptr;
}

// A temp id of the wire (signed on some messages) as the unsigned number creatures keep.
uint32_t idOf(int64_t v) { return uint32_t(v); }

} // namespace

// Names of dialogs that clearUIvisible leaves open when a trade starts. chatDialog is listed too,
// but that method tests for it first and hides it.
const std::vector<std::string> businessDialog::UNCOLSE_TBL = {
    "control",         "chatDialog",           "ActRankInfoDialog", "YanmoYu",      "active_duobaoinfo",
    "active_zhengfenginfo", "active_jianianhuainfo", "FBInfoDialog", "CanghaiDialog", "KfyzFighting",
    "weizhibossinfoDialog",
};

// Builds the window on first use and returns the same one until the bound callback resets
// instance; do not keep the reference beyond that. instance is assigned before the layout is
// built, so code reached during the build can already find it.
businessDialog& businessDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<businessDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kLayout, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void businessDialog::registerMaker()
{
    // Scripts that ask for this dialog get the shared instance, not a second window.
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    // The HUD's trade-request icon reaches the window only when one exists.
    hud::registerCall("businessDialog.onControlDeal", [](const hud::Fields&) {
        if (instance) instance->onControlDeal();
    });
}

std::shared_ptr<VzLabel> businessDialog::label(int id) { return getLabel(id); }

// 0 stands for no main player. The handlers compare message ids with this to tell the own side
// from the partner's.
uint32_t businessDialog::ownTmpId() const { return Game::hasMainPlayer() ? Game::mainPlayer().tmpId() : 0; }

// ---------------------------------------------------------------- building

void businessDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto l = label(LABEL_TITLE)) l->setText(bits::text("system", 39));
    m_cTouchSheet = getTyped<VzTouchSheet>(SHEET);
    if (m_cTouchSheet) m_cTouchSheet->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
    if (auto b = getButton(BTN_LOCK)) b->addActionListener([this](platform::Event&) { onLock(); });
    if (auto b = getButton(BTN_CONFIRM)) b->addActionListener([this](platform::Event&) { onConfirm(); });
    if (m_cTouchSheet) {
        // Row-major grid: cell 7 is column 2, row 1, so it lies at (164, 82). Sixty cells in five
        // columns make twelve rows. The boxes are also kept in m_cells for direct access; without
        // a touch sheet that list stays empty and no bag items are shown.
        for (int i = 0; i < SHEET_CELLS; ++i) {
            auto cell = std::make_shared<VzPanel>();
            cell->setSize(CELL, CELL);
            cell->setBgImage("business_item", "1");
            cell->DisplayObject::setPosition(float(i % SHEET_COLUMNS) * CELL, float(i / SHEET_COLUMNS) * CELL);
            auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESS);
            box->init();
            cell->addChild(box);
            m_cTouchSheet->addChild(cell);
            m_cells.push_back(box);
        }
    }
    // The own offer slots are still null at this point, which is why fillBagSheet tests each one
    // before using it.
    fillBagSheet();
    for (int i = 0; i < SLOTS; ++i) {
        auto own = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESSING);
        own->init();
        own->setdefaultbg();
        if (auto p = getPanel(kOwnPanels[size_t(i)])) p->addChild(own);
        m_cMyItem[size_t(i)] = own;
        auto other = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BUSINESSOTHER);
        other->init();
        other->setdefaultbg();
        if (auto p = getPanel(kOtherPanels[size_t(i)])) p->addChild(other);
        m_cOherItem[size_t(i)] = other;
    }
    // Hidden lock panels mean unlocked, so this sets the starting state and not just the look.
    for (int id : {OWN_LOCK, OTHER_LOCK})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto l = label(LABEL_GOLD)) l->addEventListener(VzEvent::Triggered, [this](platform::Event&) { openInput(TYPE_GOLD); });
    if (auto l = label(LABEL_MONEY)) l->addEventListener(VzEvent::Triggered, [this](platform::Event&) { openInput(TYPE_MONEY); });
    if (auto b = getButton(BTN_INPUT_OK)) b->addActionListener([this](platform::Event&) { onInputOk(); });
    if (auto b = getButton(BTN_INPUT_CANCEL)) b->addActionListener([this](platform::Event&) { closeInput(); });
    if (auto e = getTyped<VzEdit>(EDIT_AMOUNT)) e->setRestrict("0-9");
    // The cover catches every touch around the window while an amount is typed.
    m_cCoverCanvas = platform::Quad::create(float(Brov_Main::StageWidth), float(Brov_Main::StageHeight), 0x00000000);
    // The cover is a child of the window, so it is shifted back by the window's position: a window
    // at (100, 50) puts it at (-100, -50).
    m_cCoverCanvas->setPosition(-x(), -y());
    m_cCoverCanvas->setVisible(false);
    addChild(m_cCoverCanvas);
    if (auto in = getPanel(INPUT)) addChild(in); // raised above the cover
    closeInput();
    for (int id : {CAPTION_MONEY, CAPTION_GOLD})
        if (auto l = label(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    m_built = true;
}

// Null for an index outside the built cells, negative ones included.
itembox* businessDialog::bagCell(int i) const
{
    return i >= 0 && size_t(i) < m_cells.size() ? m_cells[size_t(i)].get() : nullptr;
}

void businessDialog::fillBagSheet()
{
    // Every cell is reset before filling, so those past the last shown item end up empty.
    for (auto& c : m_cells) {
        c->ClearImage();
        c->setStronger(false);
        c->setableDress(false);
        c->setisSelect(false);
        c->setVisible(true);
    }
    m_bagShown = 0;
    for (auto& e : bag::m_cAllItemMap.getContent()) {
        // Items beyond the number of cells are left out.
        if (size_t(m_bagShown) >= m_cells.size()) break;
        const std::shared_ptr<stItem>& it = e.value;
        // Bound items and empty entries are skipped before m_bagShown advances, so they leave no
        // gaps in the grid.
        if (!it || it->btBinding != 0) continue;
        itembox& box = *m_cells[size_t(m_bagShown++)];
        box.setitem(it.get());
        markEquip(box);
        // An item already in an own offer slot is shown as selected, matched by item id.
        const std::string id = it->getItemId();
        for (auto& own : m_cMyItem)
            if (own && own->hasItem() && own->getStitem().getItemId() == id) box.setisSelect(true);
    }
    if (m_cTouchSheet) m_cTouchSheet->freshLocal();
}

// Clears both marks first, so an empty box or an item that is not equipment returns unmarked.
void businessDialog::markEquip(itembox& box)
{
    box.setStronger(false);
    box.setableDress(false);
    if (!box.hasItem()) return;
    const stItem& it = box.getStitem();
    if (it.baseType() != itemboxContainerPanel::ITEMTYPE_EQUIP) return;
    const int eq = StrongEqManager::testWearingEq(it);
    // The two marks are independent: a result of 0 together with a level result of 2 sets both.
    if (eq == 0) box.setStronger(true);
    if (eq == 3 || eq == 4 || StrongEqManager::testWearingLvl(it) == 2) box.setableDress(true);
}

void businessDialog::markBagSelection(const std::string& itemId, bool on)
{
    for (auto& c : m_cells)
        if (c->hasItem() && c->getStitem().getItemId() == itemId) c->setisSelect(on);
}

// ---------------------------------------------------------------- queries

bool businessDialog::ownLocked() const
{
    // The panel's visibility is the lock state itself. A missing panel counts as unlocked.
    auto p = const_cast<businessDialog*>(this)->getPanel(OWN_LOCK);
    return p && p->visible();
}

bool businessDialog::otherLocked() const
{
    auto p = const_cast<businessDialog*>(this)->getPanel(OTHER_LOCK);
    return p && p->visible();
}

// Generates the four amount getters. The label text is where an amount is kept, so changing a
// label changes what sendAmounts sends; a missing label gives an empty text, which amountOf reads
// as 0.
#define CLIENT_LABEL_TEXT(fn, id)                                                                                      \
    std::string businessDialog::fn() const                                                                             \
    {                                                                                                                  \
        auto l = const_cast<businessDialog*>(this)->getLabel(id);                                                      \
        return l ? l->text() : std::string();                                                                          \
    }
CLIENT_LABEL_TEXT(ownGold, LABEL_GOLD)
CLIENT_LABEL_TEXT(ownMoney, LABEL_MONEY)
CLIENT_LABEL_TEXT(otherGold, LABEL_OTHER_GOLD)
CLIENT_LABEL_TEXT(otherMoney, LABEL_OTHER_MONEY)
#undef CLIENT_LABEL_TEXT

// ---------------------------------------------------------------- request

void businessDialog::processTradeRequest(const Bytes& pbuf)
{
    TradeRequestEnDecoder m(pbuf);
    const uint32_t me = idOf(m.GetInt("dwMeID")), target = idOf(m.GetInt("dwTargetID"));
    m.Clear();
    // The own id as dwMeID means this player did the asking, so there is just a notice naming the
    // target, and no icon or answer.
    if (me == ownTmpId()) {
        if (BaseCreature* p = playerInSight(target)) notice(client::sprintf(bits::text("trade", 100), hud::escapeHtml(p->m_szName)));
        return;
    }
    BaseCreature* asker = playerInSight(me);
    if (!asker) return;
    // With trading switched off in the settings the request is refused at once, without showing
    // the icon or storing the asker.
    if (stUserSettingsEndecoder::settinginfo.boNoTrade()) {
        setResponseFalse();
        return;
    }
    // A later request replaces an earlier one. The id is stored before the icon appears because
    // onControlDeal reads it on a tap.
    m_cOtherPlayer = me;
    if (control::instance) control::instance->showDeal(true);
}

void businessDialog::onControlDeal()
{
    // Looked up again at the tap, since the asker may have gone out of sight after the request. In
    // that case the icon is removed and no answer is sent.
    BaseCreature* other = m_cOtherPlayer ? playerInSight(m_cOtherPlayer) : nullptr;
    if (!other || other->m_szName.empty()) {
        notice("system", 248);
        if (control::instance) control::instance->showDeal(false);
        return;
    }
    // An alert that is already open is left alone. The icon stays, so the player can tap it again
    // later.
    if (alertdialogmanager::isOpen()) return;
    // The alert draws markup: the name is a player's and is drawn as written.
    alertdialogmanager::setAlertDialog(
        nullptr, client::sprintf(bits::text("trade", 101), hud::escapeHtml(other->m_szName)), "接 受",
        [] {
            // The button handlers capture nothing and test instance again, because the window
            // object may be gone by the time a button is pressed.
            if (instance) instance->setResponseTrue();
        },
        "拒 绝",
        [] {
            if (instance) instance->setResponseFalse();
        });
}

// Sends the acceptance and hides the icon. The window is not opened here; that waits for
// processTradeStart.
void businessDialog::setResponseTrue()
{
    TradeResponseEncoder m;
    m.SetValue("boAgree", true);
    sendNow(m);
    if (control::instance) control::instance->showDeal(false);
}

// Serves both the refuse button and the automatic refusal in processTradeRequest.
void businessDialog::setResponseFalse()
{
    TradeResponseEncoder m;
    m.SetValue("boAgree", false);
    sendNow(m);
    if (control::instance) control::instance->showDeal(false);
}

// ---------------------------------------------------------------- start

void businessDialog::processTradeStart(const Bytes& pbuf)
{
    TradeStartDecoder m(pbuf);
    const uint32_t asker = idOf(m.GetInt("dwAskerID")), answer = idOf(m.GetInt("dwAnswerID"));
    m.Clear();
    // Picks whichever party is not this player: with own id 7, asker 7 and answerer 9 it takes 9;
    // if the own id is the answerer's, it takes the asker.
    setOtherName(ownTmpId() != answer ? answer : asker, 0);
    clearUIvisible();
    if (control::instance) control::instance->openBusinessDialog();
    else setVisible(true);
}

void businessDialog::setOtherName(uint32_t tmpId, int)
{
    // A partner who is not in sight leaves the label as it is.
    BaseCreature* p = playerInSight(tmpId);
    if (!p) return;
    if (auto l = label(LABEL_OTHER_NAME)) l->setText(p->m_szName + bits::text("system", 42));
}

void businessDialog::clearUIvisible()
{
    const auto& root = VzUIManager::UIRoot();
    if (!root) return;
    // The dialogs are collected before any is closed, because closing one may change the child
    // list being walked. The shared pointers also keep them alive through the second loop.
    std::vector<std::shared_ptr<VzDialog>> shown;
    for (const auto& c : root->children())
        if (auto d = std::dynamic_pointer_cast<VzDialog>(c); d && d.get() != this && d->visible()) shown.push_back(d);
    for (const auto& d : shown) {
        const std::string& name = d->DialogName();
        // The chat dialog is hidden, not closed.
        if (name == "chatDialog") {
            d->setVisible(false);
        } else if (std::find(UNCOLSE_TBL.begin(), UNCOLSE_TBL.end(), name) == UNCOLSE_TBL.end()) {
            if (control::instance) control::instance->ClosethisDialog(d.get());
            else d->Close();
        }
    }
}

// ---------------------------------------------------------------- offers

void businessDialog::AddbusinessItem(const stItem& st)
{
    // Tested before the toggle below, so once the own side is locked a tap can neither add nor
    // withdraw an item.
    if (ownLocked()) {
        notice("system", 40);
        return;
    }
    // A tap on an item already offered withdraws it, and the method ends there.
    if (DelbusinessItem(st)) return;
    for (auto& slot : m_cMyItem) {
        if (!slot || slot->hasItem()) continue;
        slot->setitem(&st);
        markEquip(*slot);
        markBagSelection(st.getItemId(), true);
        TradeItemAddedEnDecoder m;
        m.SetValue("dwAddPlayerId", int64_t(ownTmpId()));
        // KEEP_GOLD marks the gold field as unchanged, so offering an item does not overwrite the
        // gold already offered.
        m.SetValue("dwGold", int64_t(TradeItemAddedEnDecoder::KEEP_GOLD));
        m.SetValue("dwRmbGold", 0);
        m.SetValue("Item", st.data());
        m.SetValue("nNum", st.count());
        sendNow(m);
        // Holds back onLock until processAddItem has received an offer message.
        m_bReceived = false;
        return;
    }
    // Reached when no own slot is free; nothing has been drawn or sent.
    notice("system", 41);
}

// Returns true if the item was in an own slot and has been withdrawn, false if it was not offered.
// It matches by item id, so st may be a different copy of the item. The lock is not tested here;
// AddbusinessItem does that before calling.
bool businessDialog::DelbusinessItem(const stItem& st)
{
    const std::string id = st.getItemId();
    for (auto& slot : m_cMyItem) {
        if (!slot || !slot->hasItem() || slot->getStitem().getItemId() != id) continue;
        slot->ClearImage();
        slot->setdefaultbg();
        slot->setStronger(false);
        slot->setableDress(false);
        markBagSelection(id, false);
        stRemoveTradeItem m;
        m.SetValue("dwAddPlayerId", int64_t(ownTmpId()));
        m.SetValue("i64ItemID", st.i64ItemID);
        sendNow(m);
        return true;
    }
    return false;
}

void businessDialog::AddOtherItem(const stItem& st)
{
    // Takes the first free slot. With all five filled, a further item is not shown.
    for (auto& slot : m_cOherItem) {
        if (!slot || slot->hasItem()) continue;
        slot->setitem(&st);
        markEquip(*slot);
        return;
    }
}

void businessDialog::DelOtherItem(const std::string& itemId)
{
    // An id found in no slot changes nothing.
    for (auto& slot : m_cOherItem) {
        if (!slot || !slot->hasItem() || slot->getStitem().getItemId() != itemId) continue;
        slot->ClearImage();
        slot->setdefaultbg();
        slot->setStronger(false);
        slot->setableDress(false);
        return;
    }
}

void businessDialog::openInput(int mode)
{
    const bool gold = mode == TYPE_GOLD;
    // onInputOk reads this mode to know which amount was typed.
    m_cCurType = mode;
    if (m_cCoverCanvas) m_cCoverCanvas->setVisible(true);
    if (auto in = getPanel(INPUT)) in->setVisible(true);
    if (auto e = getTyped<VzEdit>(EDIT_AMOUNT)) {
        // Seven digits allow up to 9,999,999 gold, five up to 99,999 of the other currency. The
        // field starts with the amount currently offered.
        e->setMaxChar(gold ? GOLD_DIGITS : MONEY_DIGITS);
        e->setText(gold ? ownGold() : ownMoney());
    }
    if (auto l = label(CAPTION_GOLD)) l->setVisible(gold);
    if (auto l = label(CAPTION_MONEY)) l->setVisible(!gold);
}

// Also called at the end of the build to put the input in its closed state. It resets the mode and
// the text, so a caller that needs either must copy it first.
void businessDialog::closeInput()
{
    m_cCurType = TYPE_NONE;
    if (m_cCoverCanvas) m_cCoverCanvas->setVisible(false);
    if (auto in = getPanel(INPUT)) in->setVisible(false);
    if (auto e = getTyped<VzEdit>(EDIT_AMOUNT)) e->setText("");
}

void businessDialog::onInputOk()
{
    // Mode and text are both copied before closeInput wipes them.
    const int mode = m_cCurType;
    if (mode == TYPE_NONE) return; // the input already closed: a second tap of OK
    auto e = getTyped<VzEdit>(EDIT_AMOUNT);
    const std::string typed = e ? e->text() : std::string();
    closeInput();
    uint64_t amount = 0;
    const bool gold = mode == TYPE_GOLD;
    // Without a main player nothing counts as held, so an amount above 0 is refused.
    const uint64_t held = Game::hasMainPlayer() ? (gold ? uint64_t(Game::mainPlayer().m_dwGold)
                                                        : uint64_t(Game::mainPlayer().m_dwMoney))
                                                : 0;
    // With 500 held, typing 600 shows the notice and leaves the label and the server's offer as
    // they were. An empty text passes as 0.
    if (!amountOf(typed, amount) || amount > held) {
        notice("system", gold ? 258 : 259);
        return;
    }
    // The label must be set before sendAmounts, which reads both amounts back from the labels.
    if (auto l = label(gold ? LABEL_GOLD : LABEL_MONEY)) l->setText(std::to_string(amount));
    sendAmounts();
}

void businessDialog::sendAmounts()
{
    uint64_t gold = 0, money = 0;
    // A label text that is not a plain number counts as 0.
    if (!amountOf(ownGold(), gold)) gold = 0;
    if (!amountOf(ownMoney(), money)) money = 0;
    if (gold == 0 && money == 0) return;
    TradeItemAddedEnDecoder m;
    m.SetValue("dwAddPlayerId", int64_t(ownTmpId()));
    // The seven digits the input allows stay far below KEEP_GOLD (4,294,967,295), so a typed
    // amount cannot be taken for that marker.
    m.SetValue("dwGold", int64_t(uint32_t(gold)));
    m.SetValue("dwRmbGold", int64_t(int32_t(money)));
    sendNow(m);
    m_bReceived = false;
}

void businessDialog::processAddItem(const Bytes& pbuf)
{
    TradeItemAddedEnDecoder m(pbuf);
    const int64_t who = m.GetInt("dwAddPlayerId");
    // idOf brings the signed wire value to the unsigned form of the own id: -1 becomes 4294967295.
    const bool own = idOf(who) == ownTmpId();
    const uint32_t gold = uint32_t(m.GetInt("dwGold"));
    const int64_t money = m.GetInt("dwRmbGold");
    if (gold != TradeItemAddedEnDecoder::KEEP_GOLD)
        if (auto l = label(own ? LABEL_GOLD : LABEL_OTHER_GOLD)) l->setText(std::to_string(gold));
    if (auto l = label(own ? LABEL_MONEY : LABEL_OTHER_MONEY)) l->setText(std::to_string(money));
    // Own items were already drawn by AddbusinessItem, so the partner's alone are added here. A
    // base id of 0 means the message carries amounts and no item.
    if (!own && m.Item.dwBaseID > 0) {
        m.Item.getbase();
        AddOtherItem(m.Item);
    }
    m.Clear();
    // An offer message from either side lets onLock work again.
    m_bReceived = true;
}

void businessDialog::processDelItem(const Bytes& pbuf)
{
    stRemoveTradeItem m(pbuf);
    const int64_t who = m.GetInt("dwAddPlayerId");
    // The probe item exists to turn the numeric id into the same text form that the slots are
    // compared by.
    stItem probe;
    probe.i64ItemID = m.GetInt64("i64ItemID");
    m.Clear();
    // The own slot was already emptied by DelbusinessItem.
    if (idOf(who) == ownTmpId()) return;
    DelOtherItem(probe.getItemId());
}

// ---------------------------------------------------------------- lock and confirm

void businessDialog::onLock()
{
    // Ignored while an offer is still unanswered or the side is already locked. The lock panel is
    // not shown here; processLock does that when the server reports the lock.
    if (!m_bReceived || ownLocked()) return;
    stLockTrade m;
    m.SetValue("dwTmpID", 0);
    m.SetValue("boLock", false);
    sendNow(m);
}

void businessDialog::processLock(const Bytes& pbuf)
{
    stLockTrade m(pbuf);
    const int64_t who = m.GetInt("dwTmpID");
    const bool locked = m.GetInt("boLock") != 0;
    m.Clear();
    const bool own = idOf(who) == ownTmpId();
    // Works in both directions: a zero boLock hides the panel and so unlocks that side.
    if (auto p = getPanel(own ? OWN_LOCK : OTHER_LOCK)) p->setVisible(locked);
}

void businessDialog::onConfirm()
{
    // Both sides must be locked before a confirmation is sent. The own lock is tested first, so
    // with neither locked the player sees text 197.
    if (!ownLocked()) return notice("trade", 197);
    if (!otherLocked()) return notice("trade", 198);
    TradeConfirmEnDecoder m;
    m.SetValue("dwTmpId", int64_t(ownTmpId()));
    m.SetValue("szName", Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string());
    sendNow(m);
}

void businessDialog::processTradeConfirm(const Bytes& pbuf)
{
    TradeConfirmEnDecoder m(pbuf);
    const int64_t who = m.GetInt("dwTmpId");
    m.Clear();
    // The notice tells of the partner's confirmation; the own one coming back is silent.
    if (idOf(who) != ownTmpId()) notice("trade", 105);
}

// ---------------------------------------------------------------- ends

void businessDialog::onClose()
{
    TradeCancelEnDecoder m;
    m.SetValue("btType", 1);
    m.SetValue("szName", Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string());
    sendNow(m);
    closeWindow();
}

void businessDialog::closeWindow()
{
    // Clears both lock states along with the panels, so neither side still counts as locked after
    // closing.
    for (int id : {OWN_LOCK, OTHER_LOCK})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void businessDialog::processTradeComplete(const Bytes& pbuf)
{
    TradeCompleteDecoder m(pbuf); // read whole; its gold and lines are not shown
    m.Clear();
    // If the window is neither shown nor still loading, the message is read and then dropped
    // without a notice.
    if (!visible() && !isloading()) return;
    onClose();
    notice("trade", 199);
}

void businessDialog::processCancelTrade(const Bytes& pbuf)
{
    TradeCancelEnDecoder m(pbuf);
    const int type = int(m.GetInt("btType"));
    m.Clear();
    // btType is the index of the text to show. The notice appears even when no window is open.
    notice("businesssystem", type);
    if (visible() || isloading()) onClose();
}

void businessDialog::processTradeError(const Bytes& pbuf)
{
    stBreakTrade m(pbuf);
    const int type = int(m.GetInt("btType"));
    m.Clear();
    // A refused step just shows the text numbered by btType; the window, offers and locks stay as
    // they are.
    notice("trade", type);
}

} // namespace client
