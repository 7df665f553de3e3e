/*
 * Runs a tabbed activity hub in which the server names the tabs and a shared set of widgets shows
 * their pages. Selecting a tab opens its page and sends a request; the reply enters OnScriptMsg as
 * one text, is split into fields, and its first number picks the handler that redraws the page.
 * Award definitions are cached apart from the widgets, because a later payload may carry states
 * without them. The pages share one countdown, driven by a frame listener, which for the two
 * consume kinds asks the server again when it reaches zero. Requests made while a page opens go
 * out directly, while those from taps pass through a hold that the next reply releases.
 */
#include "ui/yunhub/YunOpenSerDialog.h"
#include "ui/yunhub/YunHubDialog.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <optional>

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/AttributeTrack.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/Turntable.h"

namespace client {

namespace {

// Serves as the key in the dialog table and also heads the arguments of ask and send, so changing
// it changes what the server receives.
constexpr const char* kName = "yunOpenserDialog";
constexpr const char* kTag = "yunOpenserDialog";
// Joined with the dialog pointer to name the frame listener. The hub's countdown and the snatch
// page's use the same key, so stopCountdown ends whichever is running.
constexpr int kCountKey = 1;

// Kind pages and their parts (layout ids).
constexpr int GIFT_BUY = 24, GIFT_PIC = 25, GIFT_WORD = 26;
constexpr int SIEGE_AWARDS = 310, SIEGE_CLAIM = 311;
constexpr int LIST = 130, LIST_TMPL = 131, LIST_TITLE = 125, KIND3_LABEL = 124, LEVEL_TABS = 121, LIST_TAB = 122,
              RANK_TAB = 123, RANK_PANEL = 120, OWN_CAPTION = 126, OWN_VALUE = 127, OWN_RANK = 128, RANK_DES = 129;
constexpr int FUND_PAGE = 110, FUND_BEFORE = 250, FUND_AFTER = 251, FUND_CHARGE = 252, FUND_BUY = 258, FUND_CLAIM = 259,
              FUND_AMOUNT = 260, FUND_LEVEL_AMOUNT = 261, FUND_FRAME = 262, FUND_YIELD = 263, FUND_SYCEE = 264;
constexpr int TT_CAPTION = 280, TT_RULE = 281, TT_RECORDS = 296, TT_RECORD_TMPL = 283,
              TT_RECORD_LABEL = 297, TT_STAKE = 284, TT_TURNS = 285, TT_VALUE = 286, TT_BET = 287, TT_CHARGE = 288,
              TT_DES_BTN = 289, TT_DES = 299, TT_ALT1 = 291, TT_ALT2 = 292, TT_POINTER = 293;
constexpr int FIN_HEADER = 300, FIN_BUY = 301, FIN_LIST = 302, FIN_TMPL = 303;
constexpr int BOSS_CLAIM = 321, BOSS_AWARDS = 322, BOSS_TITLE = 323, BOSS_TITLE2 = 324, BOSS_PREV = 325, BOSS_NEXT = 326,
              BOSS_PIC = 340, BOSS_MARK = 344, BOSS_NAME = 348;
constexpr int SNATCH_SHEET = 361, SNATCH_TMPL = 360, SNATCH_OWN_RANK = 362, SNATCH_OWN_VALUE = 363, SNATCH_ENDED = 364,
              SNATCH_CAPTION = 365, SNATCH_TIME = 366;
constexpr int SNATCH_RANK_PANEL = 367, SNATCH_RANK = 368, SNATCH_NAME = 369, SNATCH_AWARDS = 374, SNATCH_CLAIMED = 375,
              SNATCH_CLAIM = 376;
constexpr int CONSUME_OWN_RANK = 373, CONSUME_DES = 377;
constexpr float ROW_HEIGHT = 109, RECORD_HEIGHT = 26;
constexpr std::pair<int, int> SNATCH_TBL[] = {{1, 194}, {2, 196}, {3, 197}};
// Consume rank rows: no background, award panel, name, claim, claimed.
constexpr int RANK_TBL[3][5] = {{0, 222, 225, 228, 370}, {0, 223, 226, 229, 371}, {0, 224, 227, 240, 372}};

// One bag's widgets and its places in the gift store. The type is both the picture number and the
// index of the state, and field is the index of the award definition: bag 1 has its state at 1 and
// its awards at 5, bag 4 at 4 and 8.
struct GiftBag {
    int tab, type, sub, awards, field;
    float picX, picY;
    int clickId;
};
constexpr GiftBag GIFTBAG_TBL[] = {{20, 1, 29, 156, 5, 104, -154, 192}, {21, 2, 30, 157, 6, 35, -169, 193},
                                   {22, 3, 31, 158, 7, 81, -116, 194}, {23, 4, 32, 159, 8, 102, -192, 195}};
// Gives null for a tab that is no bag, which tapBag uses to skip the deselecting when no bag was
// chosen before.
const GiftBag* bagOf(int tab)
{
    for (const auto& b : GIFTBAG_TBL)
        if (b.tab == tab) return &b;
    return nullptr;
}

// Texts and numbers of the competition kinds. title, listTab, rankTab, closed and ownCaption are
// line numbers in the openSer section, timeLine is one in yunactivedes. Kind 3 has zeros because
// its page shows neither tabs nor a rank. The list type sent to the server is kind + 2, so kind 4
// asks for list 6.
struct LevelKind {
    int kind, key, title, listTab, rankTab, closed;
    const char* rankBg;
    int ownCaption, timeLine;
};
constexpr LevelKind LEVEL_TBL[] = {{3, 1, 18, 0, 0, 0, "", 0, 0},
                                   {4, 2, 19, 22, 23, 31, "yunOpen_word4", 28, 7},
                                   {5, 3, 20, 24, 25, 32, "yunOpen_word5", 29, 9},
                                   {6, 4, 21, 26, 27, 33, "yunOpen_word6", 30, 11}};
const LevelKind* levelOf(int kind)
{
    for (const auto& l : LEVEL_TBL)
        if (l.kind == kind) return &l;
    return nullptr;
}
// Rank rows of the competitions: place to background, award panel, name, claim, claimed.
constexpr int LEVEL_RANK_TBL[3][5] = {{392, 398, 401, 404, 407}, {393, 399, 402, 405, 408}, {394, 400, 403, 406, 410}};
// Level panel to the index in fundData_, where entries 0 and 1 hold eligibility and purchase.
// Level 1 is therefore panel 253 and entry 2, level 5 is panel 257 and entry 6.
constexpr std::pair<int, int> FUND_TBL[] = {{253, 2}, {254, 3}, {255, 4}, {256, 5}, {257, 6}}; // level 1..5
// Red dot id to tab kind; the two numberings differ, for example dot 7 belongs to kind 6 and dot
// 15 to kind 12.
const std::map<int, int> RED_TBL = {{3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {15, 12}};

std::string gs(const char* section, int i) { return bits::text(section, i); }
// Reading past the end gives an empty text, so the handlers can take payloads shorter than the
// full form.
std::string field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }
// Falls back to 0. Where 0 would mean claimable, the row and rank code calls intOr itself with -1
// or 1, so that unreadable text does not offer a claim.
int num(const std::string& s) { return award::intOr(s, 0); }

int64_t nowMs()
{
    // The stage clock comes first, then the platform's, then 0. The countdowns use differences
    // between two readings, so the origin of the clock does not matter.
    if (auto* e = StageEngine::current()) return e->clock().nowMs();
    return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0;
}

void look(VzButton& b, bool usable, bool small = false)
{
    yunhub::buttonLook(b, usable, small ? "yunOpen_btn1" : "yunOpen_btn", small ? "yunOpen_btnGray1" : "yunOpen_btnGray");
}

// The award items of a definition "key-item-item..." (the key dropped).
std::vector<award::AwardItem> itemsOf(const std::string& definition, bool hasKey = true)
{
    // With a key, the text 3-a-b gives the items a and b. The siege list has no key and passes
    // false, so its first part is an item too. Empty parts are skipped and at most 20 items are
    // returned.
    std::vector<award::AwardItem> out;
    const auto parts = bits::cut(definition, '-');
    for (size_t i = hasKey ? 1 : 0; i < parts.size() && out.size() < 20; ++i)
        if (!parts[i].empty()) out.push_back(award::AwardItem::parse(parts[i]));
    return out;
}

std::vector<std::shared_ptr<itembox>> slotsInto(VzPanel* panel, const std::vector<award::AwardItem>& items, float gapX,
                                                float gapY = 0, size_t perLine = 1000, float y0 = 0)
{
    std::vector<std::shared_ptr<itembox>> out;
    for (size_t i = 0; i < items.size(); ++i) {
        auto s = award::makeSlot(items[i]);
        s->setPosition(float(i % perLine) * (83 + gapX), y0 + float(i / perLine) * (83 + gapY));
        if (panel) panel->addChild(s);
        out.push_back(s);
    }
    return out;
}

// Takes the slots off their parents before letting go of them; clearing the vector alone would
// leave them on the page.
void dropSlots(std::vector<std::shared_ptr<itembox>>& slots)
{
    for (auto& s : slots)
        if (s) s->removeFromParent(true);
    slots.clear();
}

} // namespace

std::optional<int> yunOpenserDialog::stakeOf(const std::string& text)
{
    // An empty field counts as 0, while signs, letters or more than ten characters give no value.
    // Ten digits can still exceed an int, so the last conversion may fail as well; bet refuses no
    // value and 0 alike.
    if (text.empty()) return 0;
    if (text.size() > 10 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return award::int32(text);
}

// ---------------------------------------------------------------- store

void yunData::put(Store& store, const std::vector<std::string>& f)
{
    // The store grows but does not shrink, and field 0, the sub number, is not copied. A gift
    // payload of five fields therefore replaces the states at 1 to 4 and leaves the definitions at
    // 5 to 8 from an earlier, longer payload.
    if (store.size() < f.size()) store.resize(f.size());
    for (size_t k = 1; k < f.size(); ++k) store[k] = f[k];
}

// Maps list types 5 to 8 to their stores. Other types give null, on which the list functions
// return without doing anything.
yunData::Store* yunData::listStore(int type)
{
    switch (type) {
    case 5: return &yunOpenSerActive5;
    case 6: return &yunOpenSerActive6;
    case 7: return &yunOpenSerActive7;
    case 8: return &yunOpenSerActive8;
    default: return nullptr;
    }
}

// Leaves one entry in each store instead of none: the list code computes size() - 1 on an unsigned
// size, which would wrap around for an empty store.
void yunData::reset()
{
    for (Store* s : {&yunOpenSerActive1, &yunOpenSerActive2, &yunOpenSerActive3, &yunOpenSerActive5, &yunOpenSerActive6,
                     &yunOpenSerActive7, &yunOpenSerActive8})
        *s = Store{"-1"};
}

// ---------------------------------------------------------------- cells

YunOpenSerCell::YunOpenSerCell(const std::shared_ptr<VzComponent>& tmpl)
{
    // The template's children have to be copied in before the lookups below can find the dot and
    // the button.
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    // The dot stays hidden until refreshRedTip turns it on.
    if (auto p = getPanel(DOT)) p->setVisible(false);
    if (auto b = getButton(BUTTON)) {
        b->setFontnativeFilters(VzFilter::showBtnFilterArr);
        // The handler is read at the time of the tap, so the listener can be added before setInfo
        // supplies the handler and does nothing once dispose has cleared it.
        b->addActionListener([this](platform::Event&) {
            if (handler_) handler_(*this);
        });
    }
}

void YunOpenSerCell::setInfo(const BdfRow& row, Handler handler)
{
    row_ = row;
    handler_ = std::move(handler);
    if (auto b = getButton(BUTTON)) b->setText(row.getText("name"));
}

void YunOpenSerCell::showRedTip(bool on)
{
    if (auto p = getPanel(DOT)) p->setVisible(on);
}

bool YunOpenSerCell::redTipShown()
{
    auto p = getPanel(DOT);
    return p && p->visible();
}

void YunOpenSerCell::setSelected(bool on)
{
    selected_ = on;
    if (auto b = getButton(BUTTON)) b->Selected(on);
}

int YunOpenSerCell::getId() const { return int(row_.getInt("id")); }

void YunOpenSerCell::dispose()
{
    // The handler points back into the hub, so it is dropped before the panel itself goes.
    handler_ = nullptr;
    VzPanel::dispose();
}

YunOpenListCell::YunOpenListCell(const std::shared_ptr<VzComponent>& tmpl, int type) : type_(type)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto b = getButton(CLAIM)) b->addActionListener([this](platform::Event&) { claim(); });
    if (auto b = getButton(OPEN)) b->addActionListener([this](platform::Event&) { openGrowth(); });
}

void YunOpenListCell::setInfo(const std::string& state, const std::string& def, const std::string& rowKey)
{
    // Fills the row from a state text such as 0=text and a definition such as 3-item-item. It runs
    // again when onRowUpdate brings a new state, so what an earlier call added has to be replaced,
    // not added to.
    rowKey_ = rowKey;
    key_ = bits::cut(def, '-')[0];
    const auto parts = bits::cut(state, '=');
    // An unreadable state becomes -1, which offers no claim and shows neither mark.
    state_ = award::intOr(parts[0], -1);
    const int key = num(key_);
    if (auto p = getPanel(ICON)) {
        if (type_ == 5) p->setBgImage("yunOpen_cz_icon" + key_, "1");
        if (type_ == 6) p->setBgImage("yunOpen_cb_icon" + key_, "1");
    }
    if (auto l = getLabel(TEXT)) {
        if (type_ == 5) l->setText(parts.size() > 1 ? parts[1] : std::string());
        if (type_ == 6) l->setText(gs("yunactivecb", key));
    }
    // Lists 7 and 8 also show a target item, picked by the definition's key: key 3 in list 7 gives
    // 140004. A key outside 1 to 5 would run off the tables and is skipped.
    if (type_ == 7 || type_ == 8) {
        static const int items7[] = {140002, 140003, 140004, 140005, 140007};
        static const int items8[] = {150002, 150004, 150006, 150008, 150010};
        if (key >= 1 && key <= 5) {
            // On a repeated call the former target is taken off first, or two items would lie on
            // top of each other.
            if (target_) target_->removeFromParent(true);
            target_ = std::make_shared<itembox>(type_ == 7 ? -99 : itemboxContainerPanel::TYPE_RAPE);
            target_->init();
            target_->isShowOpera = false;
            target_->setItemIdandCount(type_ == 7 ? items7[key - 1] : items8[key - 1], 1);
            if (auto p = getPanel(TARGET)) p->addChild(target_);
            // The base record can be null when the item is not known; the name is then left empty.
            const stItem& it = target_->getStitem();
            if (auto l = getLabel(TARGET_NAME)) l->setText(it.ItemBase ? it.ItemBase->name : std::string());
        }
    }
    auto claimBtn = getButton(CLAIM);
    auto m1 = getPanel(MARK1), m2 = getPanel(MARK2);
    auto open = getButton(OPEN);
    // State 0 shows the claim button and 1 the first mark. List 5 shows the second mark for 2 and
    // has no open button; in the other lists a state other than 0 or 1, including the -1 of
    // unreadable text, shows the open button.
    if (claimBtn) claimBtn->setVisible(state_ == 0);
    if (m1) m1->setVisible(state_ == 1);
    if (type_ == 5) {
        if (m2) m2->setVisible(state_ == 2);
        if (open) open->setVisible(false);
    } else {
        if (m2) m2->setVisible(false);
        if (open) open->setVisible(state_ != 0 && state_ != 1);
    }
    // The old slots go before the new ones are laid out. The step is 83 + 20, so the second item
    // stands at x 103.
    dropSlots(slots_);
    slots_ = slotsInto(getPanel(AWARDS).get(), itemsOf(def), 20, 0, 1000, 1);
}

void YunOpenListCell::setbtnrecid(int claim, int open)
{
    if (auto b = getButton(CLAIM)) b->setRecordID(claim);
    // An open id of 0 means the list has none, as with list 5, and leaves the button's id alone.
    if (auto b = getButton(OPEN); b && open > 0) b->setRecordID(open);
}

std::string YunOpenListCell::claimArgs() const
{
    // For list 6 and key 3 this gives 96,2,3. The first number is the sub that OnScriptMsg routes
    // to onRowUpdate for list 6.
    return std::to_string(90 + type_) + "," + std::to_string(type_ - 4) + "," + key_;
}

void YunOpenListCell::claim()
{
    if (hook_) hook_(*this);
}

void YunOpenListCell::openGrowth()
{
    control& hud = control::getme();
    // The background goes up before the dialog is opened, so the failure path below has to take it
    // down again.
    hud.setBGpanelVisible(true);
    try {
        // List 6 leads to the wing dialog, for which a page request is placed before it is shown;
        // the other lists lead to the furnace. A refusal is thrown, so that it ends in the same
        // alert and clean-up as an exception from within the opening.
        if (type_ == 6) {
            AttributeTrack::pageRequest("shenyiDialog", 1, 9);
            if (!hud::showDialog("shenyiDialog")) throw std::runtime_error("no wing dialog");
        } else if (!hud::showDialog("godfurnaceDialog")) {
            throw std::runtime_error("no furnace dialog");
        }
    } catch (const std::exception& e) {
        platform::logWarn(kTag, std::string("a growth dialog did not open: ") + e.what());
        alertdialogmanager::setAlertDialog(nullptr, gs("system", 213));
        hud.setBGpanelVisible(false);
    }
}

void YunOpenListCell::dispose()
{
    // The hook leads back into the hub, so it goes first; then the slots and the target leave
    // their parents while the panel still exists.
    hook_ = nullptr;
    dropSlots(slots_);
    if (target_) target_->removeFromParent(true);
    target_.reset();
    VzPanel::dispose();
}

YunOpenFinanceCell::YunOpenFinanceCell(const std::shared_ptr<VzComponent>& tmpl, std::function<void(YunOpenFinanceCell&)> claim)
    : claim_(std::move(claim))
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    for (int id : {VALUE1, VALUE2})
        if (auto l = getLabel(id)) l->setHVAlign("left");
    if (auto b = getButton(CLAIM))
        b->addActionListener([this](platform::Event&) {
            // Passes the cell itself, from which the hub reads the row number and the claim
            // button.
            if (claim_) claim_(*this);
        });
}

void YunOpenFinanceCell::setInfo(const std::string& entry, int row)
{
    // An entry holds two label texts and a state, so 100=20=0 shows 100 and 20 with state 0. A
    // missing state becomes -1. Reading p[0] relies on the cut giving at least one part, even for
    // an empty entry.
    const auto p = bits::cut(entry, '=');
    row_ = row;
    state_ = p.size() > 2 ? award::intOr(p[2], -1) : -1;
    if (auto l = getLabel(VALUE1)) l->setText(p[0]);
    if (auto l = getLabel(VALUE2)) l->setText(p.size() > 1 ? p[1] : std::string());
    if (auto b = getButton(CLAIM)) b->setVisible(state_ == STATE_CAN);
    if (auto m = getPanel(MARK1)) m->setVisible(state_ == STATE_CANT);
    if (auto m = getPanel(MARK2)) m->setVisible(state_ == STATE_GOT);
}

// ---------------------------------------------------------------- the hub

yunOpenserDialog& yunOpenserDialog::getme()
{
    // Called on each access; the reference returned below needs instance to be set by then.
    bits::makeSingle(instance, kName, "yunOpenSerdialog");
    return *instance;
}

yunOpenserDialog::~yunOpenserDialog() = default;

void yunOpenserDialog::registerCalls()
{
    LuaScript::registerDialog(kName, []() -> std::shared_ptr<VzDialog> {
        // getme runs first so that instance is filled, and the dialog table receives the shared
        // hub, not a second one.
        getme();
        return instance;
    });
    // A red dot message does not create the hub: without an instance, or with a hidden one, it is
    // dropped.
    hud::registerCall(std::string(kName) + ".refreshRedTip", [](const hud::Fields& f) {
        if (instance && instance->visible()) instance->refreshRedTip(f);
    });
}

void yunOpenserDialog::resetStores()
{
    // Clears the cached payload data. Slots already on a page stay there until their next redraw.
    yunData::reset();
    m_sLevelData.clear();
    m_snatchData.clear();
    m_rankData.clear();
}

void yunOpenserDialog::ask(const std::string& fn, const std::string& sub)
{
    // Sends at once, without the hold on taps; used for requests the hub makes by itself and for
    // switching between tabs.
    LuaScript::sendLuaPack(fn, std::string(kName) + "`" + sub);
}

void yunOpenserDialog::send(const std::string& fn, const std::string& sub, const std::shared_ptr<VzButton>& tapped)
{
    // Page openings skip the hold, since a tap still waiting for its reply must not keep a new
    // page from asking for its data.
    if (opening_) {
        ask(fn, sub);
        return;
    }
    const std::string args = std::string(kName) + "`" + sub;
    // hubSendOnce decides whether a tapped request may go out and can show the hold on the given
    // button. OnScriptMsg lifts the hold when a reply comes in.
    if (YunHubCell::hubSendOnce(*this, fn, args, tapped)) LuaScript::sendLuaPack(fn, args);
}

// The answer comes back as sub 21 and goes to refreshRedTip.
void yunOpenserDialog::sendRedDots() { ask("shifouyoujianglingqu", "21,1"); }

void yunOpenserDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    // The templates themselves stay hidden; rows cloned from them are made visible one by one.
    for (int id : {TAB_TMPL, TT_RECORD_TMPL, FIN_TMPL, LIST_TMPL, SNATCH_TMPL})
        if (auto p = bits::find<VzPanel>(*this, id)) p->setVisible(false);
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (const auto& bag : GIFTBAG_TBL)
        if (auto b = bits::find<VzButton>(*this, bag.tab))
            b->addActionListener([this, tab = bag.tab](platform::Event&) { tapBag(tab); });
    // The buy and the claims show their hold on their own buttons.
    if (auto b = bits::find<VzButton>(*this, GIFT_BUY)) {
        // The listener belongs to the button, so a strong pointer in it would keep the button
        // alive through itself.
        std::weak_ptr<VzButton> weak = b;
        b->addActionListener([this, weak](platform::Event&) {
            // The bag is looked up at the tap, so the one button buys whichever bag is shown: with
            // tab 21 chosen it sends 2,2.
            const GiftBag* bag = bagOf(bagTab_);
            if (bag) send("libaogoumai_sys", "2," + std::to_string(bag->type), weak.lock());
        });
    }
    if (auto b = bits::find<VzButton>(*this, SIEGE_CLAIM)) {
        std::weak_ptr<VzButton> weak = b;
        b->addActionListener([this, weak](platform::Event&) { send("hongyanzhengba_sys", "4,1", weak.lock()); });
    }
    // The captions of the tab-like buttons take the button filter.
    for (int id : {int(LIST_TAB), int(RANK_TAB)})
        if (auto b = bits::find<VzButton>(*this, id)) b->setFontnativeFilters(VzFilter::showBtnFilterArr);
    for (const auto& [period, tab] : SNATCH_TBL)
        if (auto b = bits::find<VzButton>(*this, tab)) b->setFontnativeFilters(VzFilter::showBtnFilterArr);
    if (auto b = bits::find<VzButton>(*this, LIST_TAB)) b->addActionListener([this](platform::Event&) { pressLevelTab(true); });
    if (auto b = bits::find<VzButton>(*this, RANK_TAB)) b->addActionListener([this](platform::Event&) { pressLevelTab(false); });
    // The three claim buttons send the same text, without the place; the competition comes from
    // levelKind_ as it is at the tap. The consume rank buttons further down do send their place.
    for (int place = 0; place < 3; ++place)
        if (auto b = bits::find<VzButton>(*this, LEVEL_RANK_TBL[place][3]))
            b->addActionListener([this](platform::Event&) {
                if (const LevelKind* l = levelOf(levelKind_))
                    send("jingjihuodong_rank_sys", "16," + std::to_string(l->key) + ",1");
            });
    for (const auto& [panel, key] : FUND_TBL)
        if (auto p = bits::find<VzPanel>(*this, panel)) {
            // Panels 253 to 257 become levels 1 to 5, which tapFundLevel uses to index FUND_TBL.
            const int level = panel - 252;
            p->addEventListener(VzEvent::Triggered, [this, level](platform::Event&) { tapFundLevel(level); });
        }
    if (auto b = bits::find<VzButton>(*this, FUND_BUY)) b->addActionListener([this](platform::Event&) { buyFund(); });
    if (auto b = bits::find<VzButton>(*this, BOSS_CLAIM)) {
        std::weak_ptr<VzButton> weak = b;
        b->addActionListener(
            [this, weak](platform::Event&) { send("bossjisha_sys", "3," + std::to_string(bossPage_), weak.lock()); });
    }
    if (auto b = bits::find<VzButton>(*this, BOSS_PREV))
        b->addActionListener([this](platform::Event&) {
            // Pages run from 1 to 4 and the arrows do not wrap around.
            if (bossPage_ > 1) showBossPage(bossPage_ - 1);
        });
    if (auto b = bits::find<VzButton>(*this, BOSS_NEXT))
        b->addActionListener([this](platform::Event&) {
            if (bossPage_ < 4) showBossPage(bossPage_ + 1);
        });
    for (const auto& [period, tab] : SNATCH_TBL)
        if (auto b = bits::find<VzButton>(*this, tab))
            b->addActionListener([this, p = period](platform::Event&) { setSnatchPeriod(p, true); });
    for (int place = 1; place <= 3; ++place)
        if (auto b = bits::find<VzButton>(*this, RANK_TBL[place - 1][3]))
            b->addActionListener([this, place](platform::Event&) { send("xiaofeipaihang_sys", "10," + std::to_string(place)); });
    if (auto b = bits::find<VzButton>(*this, FUND_CLAIM)) b->addActionListener([this](platform::Event&) { claimFund(); });
    for (int id : {FUND_CHARGE, TT_CHARGE})
        if (auto b = bits::find<VzButton>(*this, id)) b->addActionListener([this](platform::Event&) { onCharge(); });
    if (auto b = bits::find<VzButton>(*this, TT_BET)) b->addActionListener([this](platform::Event&) { bet(); });
    // The description lies over the stake and the bet: 说明 shows it, any
    // other tap in the hub puts it away.
    if (auto des = bits::find<VzPanel>(*this, TT_DES)) des->setVisible(false);
    if (auto b = bits::find<VzButton>(*this, TT_DES_BTN))
        b->addActionListener([this](platform::Event&) {
            if (auto des = bits::find<VzPanel>(*this, TT_DES)) des->setVisible(true);
        });
    hideOnTapsElsewhere(*this, [this] { return bits::find<VzButton>(*this, TT_DES_BTN); }, [this] {
        if (auto des = bits::find<VzPanel>(*this, TT_DES)) des->setVisible(false);
    });
    if (auto e = bits::find<VzEdit>(*this, TT_STAKE)) {
        // Keeps other characters out while typing. The starting 0 is a value that bet refuses, so
        // a stake has to be entered.
        e->setRestrict("0-9");
        e->setTextAlign("center");
        e->setText("0");
    }
    if (auto b = bits::find<VzButton>(*this, FIN_BUY)) {
        std::weak_ptr<VzButton> weak = b;
        // The second number tells the finance requests apart: -1 buys, 0 asks for the page and a
        // row number claims that row.
        b->addActionListener([this, weak](platform::Event&) { send("chaozhilicai_sys", "14,-1", weak.lock()); });
    }
    if (auto p = bits::find<VzPanel>(*this, COUNT_BOX)) p->setVisible(false);
    // Asked for after the listeners are in place; the tabs are made from the reply, sub 1.
    send("huodong_KaiQu", "1");
}

YunOpenSerCell* yunOpenserDialog::tabOf(int kind)
{
    auto it = byId_.find(std::to_string(kind));
    // Null when the server's list did not include this kind, so callers have to test it.
    return it == byId_.end() ? nullptr : it->second.get();
}

// 0 stands for no selected tab and matches no case in countdownOver.
int yunOpenserDialog::selectedKind() const { return selected_ ? selected_->getId() : 0; }

void yunOpenserDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The whole message is in the first field; its own parts, starting with the sub number, come
    // from splitting that text.
    const award::Fields f = award::splitPayload(fields[0]);
    const auto sub = award::int32(f[0]);
    if (!sub) return;
    // Lifts the holds of tapped requests before the handler runs, whatever the sub is, so that
    // buttons can be used again even when the reply has no handler.
    actionGate()->releaseMatching(YunHubCell::kActionPrefix);
    switch (*sub) {
    case 1: onTabList(f); break;
    case 2: onGiftBags(f); break;
    case 3: onBoss(f); break;
    case 4: onSiege(f); break;
    case 5:
    case 6:
    case 7:
    case 8: onList(*sub, f); break;
    case 9: onSnatch(f); break;
    case 10: onConsumeRank(f); break;
    case 11: onFund(f); break;
    case 12: onTurntable(f); break;
    case 13: onTurnResult(f); break;
    case 14: onFinance(f); break;
    case 15: onAvailability(f); break;
    case 16: onRank(f); break;
    case 21: refreshRedTip(f); break;
    // Subs 95 to 98 carry new states for lists 5 to 8, so 97 updates list 7.
    case 95:
    case 96:
    case 97:
    case 98: onRowUpdate(*sub - 90, f); break;
    case 99:
        // Opens the current page again, which asks for its data afresh without changing the tab.
        if (selected_) openKind(selected_->getId());
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- frame

void yunOpenserDialog::onTabList(const std::vector<std::string>& f)
{
    // The kind shown until now goes with its tab: its page (and its live
    // buttons) would otherwise stay under or over the next kind's.
    if (selected_)
        if (auto p = bits::find<VzPanel>(*this, int(selected_->getTbl().getInt("showPanel")))) p->setVisible(false);
    for (auto& t : tabs_) t->removeFromParent(true);
    tabs_.clear();
    byId_.clear();
    // A raw pointer to one of the cells just released, so it must be cleared before select looks
    // at it.
    selected_ = nullptr;
    // The tab list is a touch sheet, not a panel: looked up as a panel it
    // was never found and the cells went to the dialog's own corner.
    auto sheet = bits::find<VzComponent>(*this, TAB_SHEET);
    auto tmpl = bits::find<VzPanel>(*this, TAB_TMPL);
    YunOpenSerCell* first = nullptr;
    for (size_t k = 1; k < f.size(); ++k) {
        // An id that does not parse, or that has no row in the config table, makes no tab.
        const auto id = award::int32(f[k]);
        const BdfRow row = id ? mydb_gamecfg::mydb_yunOpenSer_get(*id) : BdfRow();
        if (!row) continue;
        auto cell = std::make_shared<YunOpenSerCell>(tmpl);
        cell->setInfo(row, [this](YunOpenSerCell& c) { select(c); });
        cell->setPosition(0, float(k - 1) * CELL_HEIGHT);
        if (sheet) sheet->addChild(cell);
        else addChild(cell);
        tabs_.push_back(cell);
        byId_[std::to_string(*id)] = cell;
        if (k == 1) first = cell.get();
    }
    if (first) select(*first);
    sendRedDots();
}

void yunOpenserDialog::select(YunOpenSerCell& cell)
{
    // Set even when the tab is already chosen, so a second tap leaves it looking pressed; the
    // return below then saves a repeated request.
    cell.setSelected(true);
    if (selected_ == &cell) return;
    if (selected_) {
        selected_->setSelected(false);
        // The old page is hidden before the new one is shown. If both kinds name the same panel,
        // the opposite order would leave it hidden.
        if (auto p = bits::find<VzPanel>(*this, int(selected_->getTbl().getInt("showPanel")))) p->setVisible(false);
    }
    selected_ = &cell;
    const BdfRow& row = cell.getTbl();
    if (auto p = bits::find<VzPanel>(*this, int(row.getInt("showPanel")))) p->setVisible(true);
    if (auto box = bits::find<VzPanel>(*this, DES_BOX)) {
        const bool des = row.getText("hasDes") == "1";
        box->setVisible(des);
        if (des) {
            if (auto l = bits::find<VzLabel>(*box, DES_LABEL)) {
                l->setWordWrap(true);
                l->setText(gs("yunactivedes", num(row.getText("des"))));
            }
            if (auto l = bits::find<VzLabel>(*box, DES_TIME)) {
                l->setAutoSize(platform::TextAutoSize::Horizontal);
                l->setText(gs("yunactivedes", num(row.getText("time"))));
            }
        }
    }
    if (auto p = bits::find<VzPanel>(*this, TITLE_BG)) {
        const std::string bg = row.getText("titleBg");
        p->setVisible(!bg.empty());
        if (!bg.empty()) p->setBgImage(bg, "1");
    }
    openKind(cell.getId());
}

void yunOpenserDialog::openKind(int kind)
{
    // While this is set, send passes requests straight on instead of treating them as taps.
    opening_ = true;
    openKindPage(kind);
    opening_ = false;
}

void yunOpenserDialog::openKindPage(int kind)
{
    // Hidden first on each opening; pages with a time show it again when their payload starts the
    // countdown.
    if (auto p = bits::find<VzPanel>(*this, COUNT_BOX)) p->setVisible(false);
    // Kinds 4 to 6 share the rank panel, which comes back if the rank tab was the last one
    // pressed.
    if (auto p = bits::find<VzPanel>(*this, RANK_PANEL)) p->setVisible(kind >= 4 && kind <= 6 && rankTab_);
    // True the first time a kind from 1 to 12 is opened, for set-up that must not be repeated. The
    // range check also keeps other numbers from indexing setUp_.
    const bool first = kind >= 1 && kind <= 12 && !setUp_[kind];
    if (kind >= 1 && kind <= 12) setUp_[kind] = true;
    switch (kind) {
    case 1: send("libaogoumai_sys", "2,0"); break;
    case 2:
        if (first)
            for (int id : {BOSS_TITLE, BOSS_TITLE2})
                if (auto l = bits::find<VzLabel>(*this, id)) yunhub::outline(*l);
        send("bossjisha_sys", "3,0");
        break;
    case 3:
        // Kind 3 uses the same list widgets as kinds 4 to 6, so the title, label and tabs are set
        // on each opening and not just the first.
        if (auto l = bits::find<VzLabel>(*this, LIST_TITLE)) l->setText(gs("openSer", 18));
        if (auto l = bits::find<VzComponent>(*this, KIND3_LABEL)) l->setVisible(true);
        if (auto t = bits::find<VzComponent>(*this, LEVEL_TABS)) t->setVisible(false);
        send("jingjihuodong_sys", "5,1,0");
        break;
    case 4:
    case 5:
    case 6: {
        // Not null here, since kinds 4, 5 and 6 each have a row in LEVEL_TBL.
        const LevelKind* l = levelOf(kind);
        levelKind_ = kind;
        if (auto t = bits::find<VzLabel>(*this, LIST_TITLE)) t->setText(gs("openSer", l->title));
        if (auto c = bits::find<VzComponent>(*this, KIND3_LABEL)) c->setVisible(false);
        if (auto t = bits::find<VzComponent>(*this, LEVEL_TABS)) t->setVisible(true);
        for (const auto& r : LEVEL_RANK_TBL)
            if (auto bg = bits::find<VzPanel>(*this, r[0])) bg->setBgImage(l->rankBg, "1");
        if (auto b = bits::find<VzButton>(*this, LIST_TAB)) b->setText(gs("openSer", l->listTab));
        if (auto b = bits::find<VzButton>(*this, RANK_TAB)) b->setText(gs("openSer", l->rankTab));
        auto caption = bits::find<VzLabel>(*this, OWN_CAPTION);
        if (caption) {
            // Auto-size has to be on before the text is set, because the value label is then
            // placed by the caption's new width.
            caption->setAutoSize(platform::TextAutoSize::Horizontal);
            caption->setText(gs("openSer", l->ownCaption));
            if (auto v = bits::find<VzLabel>(*this, OWN_VALUE)) v->setPosition(caption->x() + caption->width() - 6, v->y());
        }
        if (auto d = bits::find<VzLabel>(*this, DES_TIME)) d->setText(gs("yunactivedes", l->timeLine));
        // Asks whether the list is open. The answer, sub 15, goes to onAvailability, which picks a
        // tab and requests its data, so no list is asked for here.
        send("CheckHaoliView", "15," + std::to_string(l->key));
        break;
    }
    case 7: send("hongyanzhengba_sys", "4,0"); break;
    case 8:
        if (auto l = bits::find<VzLabel>(*this, SNATCH_ENDED)) l->setText(gs("openSer", 0));
        startSnatchCountdown();
        setSnatchPeriod(1);
        break;
    case 9: send("xiaofeipaihang_sys", "10,0"); break;
    case 10:
        if (first) {
            fundPicture_ = platform::Image::create();
            // Child index 0 puts the picture behind the page's other widgets.
            if (auto p = bits::find<VzPanel>(*this, FUND_PAGE)) p->addChildAt(fundPicture_, 0);
            pictures_.load("yun_active_op18", "10", fundPicture_);
            for (int i = 0; i < 4; ++i)
                if (auto l = bits::find<VzLabel>(*this, 265 + i)) l->setText(gs("openSer", 4 + i));
            // The second text stands centred over the top-up button, 3 units to its left.
            auto l = bits::find<VzLabel>(*this, 266);
            auto b = bits::find<VzButton>(*this, FUND_CHARGE);
            if (l && b && l->parent()) {
                l->setAutoSize(platform::TextAutoSize::Horizontal);
                // Works in global coordinates because the label and the button may have different
                // parents. With the button's centre at 400 and a label 100 wide, the centre is
                // moved to 397 and the left edge to 347, which is then turned back into the
                // label's parent coordinates.
                const float centre = b->localToGlobal({b->width() / 2, 0}).x - 3;
                l->setX(l->parent()->globalToLocal({centre - l->width() / 2, 0}).x);
            }
        }
        send("chaobajijin_sys", "11,0");
        break;
    case 11:
        if (first) {
            // onStop runs when the wheel comes to rest. If the layout has no pointer panel,
            // turntable_ stays null, which bet and dispose test for.
            if (auto p = bits::find<VzPanel>(*this, TT_POINTER))
                turntable_ = std::make_unique<Turntable>(p, 8, [this] { onStop(); }, 18, 70);
            if (auto l = bits::find<VzLabel>(*this, TT_CAPTION)) l->setText(gs("openSer", 10));
            if (auto l = bits::find<VzLabel>(*this, TT_RULE)) {
                l->setWordWrap(true);
                l->setHtmlText(gs("openSer", 12));
            }
            recordList_ = bits::find<VzListBox>(*this, TT_RECORDS);
            if (recordList_) {
                recordList_->setTemplateClass<YunRecordCell>(bits::find<VzComponent>(*this, TT_RECORD_TMPL));
                recordList_->setRowHeight(RECORD_HEIGHT);
                recordList_->setCross(false);
            }
        }
        send("chaobazhuanpan_sys", "12,0");
        break;
    case 12:
        if (first) {
            financeList_ = bits::find<VzListBox>(*this, FIN_LIST);
            if (financeList_) {
                VzListBox::RowClass rows;
                // Rows are built with their claim callback already in place; a tap on row 3 sends
                // 14,3 and passes that row's own button for the hold.
                rows.withTemplate = [this](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
                    return std::make_shared<YunOpenFinanceCell>(t, [this](YunOpenFinanceCell& c) {
                        send("chaozhilicai_sys", "14," + std::to_string(c.row()), c.getButton(YunOpenFinanceCell::CLAIM));
                    });
                };
                rows.isInstance = [](const VzComponent& k) { return dynamic_cast<const YunOpenFinanceCell*>(&k) != nullptr; };
                financeList_->setTemplateClass(std::move(rows), bits::find<VzComponent>(*this, FIN_TMPL));
                financeList_->setRowHeight(ROW_HEIGHT);
                financeList_->setCross(false);
            }
        }
        send("chaozhilicai_sys", "14,0");
        break;
    default: break;
    }
}

void yunOpenserDialog::refreshRedTip(const std::vector<std::string>& f)
{
    // Dots begin at field 3. Each is looked up by id in RED_TBL and then as a tab; ids without a
    // table row, or kinds whose tab is not shown, are passed over.
    for (size_t i = 3; i < f.size(); ++i) {
        const auto dot = award::RedDot::parse(f[i]);
        const auto key = award::int32(dot.id);
        if (!key) continue;
        auto it = RED_TBL.find(*key);
        if (it == RED_TBL.end()) continue;
        if (YunOpenSerCell* c = tabOf(it->second)) c->showRedTip(dot.on);
    }
}

std::string yunOpenserDialog::formatTime(int64_t seconds)
{
    return YunHubDialog::formatTime(seconds, gs("system", 27), gs("system", 26), gs("system", 25));
}

void yunOpenserDialog::startCountdown(int64_t seconds)
{
    // Removes a countdown still running, so a new payload replaces it instead of adding a second
    // listener.
    stopCountdown();
    if (auto p = bits::find<VzPanel>(*this, COUNT_BOX)) p->setVisible(seconds > 0);
    if (seconds <= 0) return;
    countLeft_ = seconds;
    countStart_ = nowMs();
    // The first tick is run by hand below, so the label shows the new time without waiting for a
    // frame.
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, kCountKey), [this] { tick(); });
    tick();
}

void yunOpenserDialog::stopCountdown()
{
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kCountKey));
    // -1 marks that no countdown runs; tick returns on it.
    countLeft_ = -1;
}

void yunOpenserDialog::tick()
{
    if (countLeft_ < 0) return;
    // Counted from the start time, so skipped frames cause no drift. Starting at 90, after 30500
    // ms the division gives 30 and 60 seconds are left.
    const int64_t left = countLeft_ - (nowMs() - countStart_) / 1000;
    if (left > 0) {
        if (auto l = bits::find<VzLabel>(*this, COUNT_LABEL)) l->setText(formatTime(left));
        return;
    }
    // Stopped before the follow-up, or the request would be sent again on each following frame.
    stopCountdown();
    countdownOver();
}

void yunOpenserDialog::countdownOver()
{
    // Goes by the tab selected now. The snatch and consume rank pages ask for fresh data; other
    // kinds let the time run out quietly.
    switch (selectedKind()) {
    case 8: ask("xiaofeidubao_sys", "9," + std::to_string(snatchPeriod_) + ",0"); break;
    case 9: ask("xiaofeipaihang_sys", "10,0"); break;
    default: break;
    }
}

float yunOpenserDialog::scrollTarget(float listHeight, float rowHeight, int rowCount, int row, float current)
{
    // The contents' y is 0 at the top and negative when scrolled down. For a height of 300 and ten
    // rows of 109 the lowest y is -790; from y 0, row 5 ends at 545, so the target is -245, which
    // brings its lower edge to the view's. A list shorter than the view is left alone, and a row
    // already in full view causes no move.
    const float lowest = listHeight - float(rowCount) * rowHeight;
    if (lowest > 0) return current;
    const float top = -float(row - 1) * rowHeight;
    float target;
    if (current < top) target = top; // the row stands above the view
    else if (std::fabs(top) + rowHeight <= std::fabs(current) + listHeight) return current;
    else target = listHeight - (std::fabs(top) + rowHeight);
    return std::max(target, lowest);
}

void yunOpenserDialog::scrollListTo(VzListBox& list, int row, bool animate)
{
    // Rows added since the last relayout are laid out first, so the band
    // refreshed below is the one the rows will stand in.
    if (list.refreshTime() != 0) list.refresh();
    auto contents = list.getContents();
    if (!contents) return;
    const float y = scrollTarget(list.height(), list.rowHeight(), list.comCount(), row, contents->y());
    if (y == contents->y()) return;
    // Ends a glide still under way, which would otherwise go on moving the contents after the new
    // position is set.
    contents->stopMove();
    if (!animate) {
        contents->setPosition(contents->x(), y);
        // The visible band is refreshed after the move, since it depends on where the contents now
        // stand.
        list.refreshview();
        return;
    }
    // The glide may outlast the list, so its end holds a weak pointer and also checks that the
    // list is not disposed.
    std::weak_ptr<VzListBox> weak = std::static_pointer_cast<VzListBox>(list.sharedFromThis());
    contents->moveTo(contents->x(), y, yunhub::kListGlideMs, [weak] {
        if (auto l = weak.lock(); l && !l->disposed()) l->refreshview();
    });
}

namespace {
// The rows of one of the hub's lists, in their order (none before the list is made).
template <class Row> std::vector<std::shared_ptr<Row>> rowsOf(const std::shared_ptr<VzListBox>& list)
{
    std::vector<std::shared_ptr<Row>> out;
    if (list)
        for (const auto& r : list->getAllChild())
            if (auto c = std::dynamic_pointer_cast<Row>(r)) out.push_back(c);
    return out;
}
} // namespace

std::vector<std::shared_ptr<YunOpenFinanceCell>> yunOpenserDialog::financeRows() const
{
    return rowsOf<YunOpenFinanceCell>(financeList_);
}

std::vector<std::shared_ptr<YunOpenListCell>> yunOpenserDialog::listRows() const
{
    return rowsOf<YunOpenListCell>(competitionList_);
}

std::vector<std::shared_ptr<YunRecordCell>> yunOpenserDialog::records() const { return rowsOf<YunRecordCell>(recordList_); }

void yunOpenserDialog::onCharge()
{
    // Closes the hub before the top-up dialog is opened; what follows touches no member.
    onClose();
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void yunOpenserDialog::onClose()
{
    // Headed control instead of the hub's own name, because the hub is closing and would not be
    // there to take the reply.
    LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
    control::getme().ClosethisDialog(this);
}

void yunOpenserDialog::dispose()
{
    // Lets a repeated call pass without doing the clean-up twice.
    if (isDisposed()) return;
    // The frame listener holds this, so it must be gone before the widgets it writes to.
    stopCountdown();
    pictures_.close();
    if (fundPicture_) fundPicture_->removeFromParent(true);
    fundPicture_.reset();
    if (turntable_) {
        // The wheel is cleared before its pending result is taken, so a spin under way is ended
        // first and its outcome can still be told.
        turntable_->clear();
        // A result still to be shown is announced now, without its record row.
        if (const auto r = result_.take(); r && r->size() >= 3) setServerGlobalStringMsg(sprintf(gs("openSer", 14), (*r)[1], (*r)[2]), 6);
        turntable_.reset();
    }
    for (auto& [k, v] : bagSlots_) dropSlots(v);
    bagSlots_.clear();
    dropSlots(siegeSlots_);
    dropSlots(bossSlots_);
    for (auto& [k, v] : snatchSlots_) dropSlots(v);
    snatchSlots_.clear();
    for (auto& c : snatchCells_) c->removeFromParent(true);
    snatchCells_.clear();
    for (auto& [k, v] : rankSlots_) dropSlots(v);
    rankSlots_.clear();
    competitionList_.reset();
    financeList_.reset();
    recordList_.reset();
    // The cells' handlers and selected_ point between hub and tabs, so the tabs are released
    // together with both lookups and the pointer.
    for (auto& t : tabs_) t->removeFromParent(true);
    tabs_.clear();
    byId_.clear();
    selected_ = nullptr;
    VzDialog::dispose();
}

// ---------------------------------------------------------------- gift bags and siege

void yunOpenserDialog::tapBag(int tab)
{
    const GiftBag* bag = bagOf(tab);
    if (!bag) return;
    // Undoes the previous bag before the new one is shown, which also works when the same tab is
    // given again, as onGiftBags does to refresh the state.
    if (const GiftBag* old = bagOf(bagTab_)) {
        if (auto b = bits::find<VzButton>(*this, old->tab)) b->Selected(false);
        if (auto p = bits::find<VzPanel>(*this, old->sub)) p->setVisible(false);
    }
    bagTab_ = tab;
    if (auto b = bits::find<VzButton>(*this, tab)) b->Selected(true);
    if (auto p = bits::find<VzPanel>(*this, bag->sub)) p->setVisible(true);
    const auto& store = yunData::yunOpenSerActive1;
    // State 0 means the bag can be bought, and a store too short to hold the state is read as 0.
    // Bag 2 reads entry 2. The result decides both the button's look and its caption.
    const bool buyable = num(size_t(bag->type) < store.size() ? store[size_t(bag->type)] : "0") == 0;
    if (auto b = bits::find<VzButton>(*this, GIFT_BUY)) {
        b->setRecordID(bag->clickId);
        look(*b, buyable);
        b->setText(gs("btnText", buyable ? 0 : 1));
    }
    if (auto p = bits::find<VzPanel>(*this, GIFT_PIC)) {
        p->setBgImage("yunOpen_giftBagOp" + std::to_string(bag->type), "1");
        p->setPosition(bag->picX, bag->picY);
    }
    if (auto p = bits::find<VzPanel>(*this, GIFT_WORD)) p->setBgImage("yunOpen_giftBagWord" + std::to_string(bag->type), "1");
}

std::vector<std::shared_ptr<itembox>> yunOpenserDialog::bagSlots(int bag)
{
    auto it = bagSlots_.find(bag);
    return it == bagSlots_.end() ? std::vector<std::shared_ptr<itembox>>{} : it->second;
}

void yunOpenserDialog::onGiftBags(const std::vector<std::string>& f)
{
    yunData::put(yunData::yunOpenSerActive1, f);
    tapBag(bagTab_);
    const auto& store = yunData::yunOpenSerActive1;
    // The award slots are drawn once, when the store has the definitions at 5 to 8 and so at least
    // nine entries. They are read from the store because this payload may have brought states
    // alone.
    if (bagSlotsDrawn_ || store.size() < 9) return;
    bagSlotsDrawn_ = true;
    for (const auto& bag : GIFTBAG_TBL) {
        auto panel = bits::find<VzPanel>(*this, bag.awards);
        const auto items = itemsOf(store[size_t(bag.field)]);
        bagSlots_[bag.type] = slotsInto(panel.get(), items, 22, 12, 4);
        if (!panel || items.empty()) continue;
        // Sizes the panel to its items so that it can be centred. Five items give 4 columns and (5
        // + 3) / 4 = 2 lines, so 4 * 83 + 3 * 22 = 398 wide and 2 * 83 + 12 = 178 high.
        const float c = float(std::min<size_t>(items.size(), 4)), r = float((items.size() + 3) / 4);
        panel->setSize(c * 83 + (c - 1) * 22, r * 83 + (r - 1) * 12);
        if (auto* parent = dynamic_cast<VzComponent*>(panel->parent()))
            panel->setPosition((parent->width() - panel->width()) / 2, (parent->height() - panel->height()) / 2);
    }
}

void yunOpenserDialog::onSiege(const std::vector<std::string>& f)
{
    auto& store = yunData::yunOpenSerActive3;
    auto draw = [this](const std::string& list) {
        dropSlots(siegeSlots_);
        siegeSlots_ = slotsInto(bits::find<VzPanel>(*this, SIEGE_AWARDS).get(), itemsOf(list, false), 18, 12, 4);
    };
    // With no slots drawn yet, as in a newly made hub, the stored award list is used, since the
    // payload may hold just a state.
    if (siegeSlots_.empty() && store.size() > 2 && !store[2].empty()) draw(store[2]);
    yunData::put(store, std::vector<std::string>(f.begin(), f.begin() + std::min<size_t>(f.size(), 2)));
    // A third field is the award list; it replaces the stored one and the slots are drawn anew.
    if (f.size() > 2) {
        yunData::put(store, f);
        draw(f[2]);
    }
    const int state = num(field(f, 1));
    if (auto b = bits::find<VzButton>(*this, SIEGE_CLAIM)) {
        look(*b, state == 0);
        b->setText(gs("btnText", state == 2 ? 1 : 0));
    }
}

// ---------------------------------------------------------------- competition lists

void yunOpenserDialog::onList(int type, const std::vector<std::string>& f)
{
    yunData::Store* store = yunData::listStore(type);
    if (!store) return;
    yunData::put(*store, f);
    if (!competitionList_) {
        competitionList_ = bits::find<VzListBox>(*this, LIST);
        if (competitionList_) {
            competitionList_->setRowHeight(ROW_HEIGHT);
            competitionList_->setCross(false);
            // One row per row number: the kit's row cap would drop the first.
            competitionList_->setMaxComCount(std::numeric_limits<int>::max());
        }
    }
    // The list's rows are of the list type's class, from its template.
    if (competitionList_) {
        // Set again on each payload, because the rows are made with the list type and a single
        // list widget serves four types.
        VzListBox::RowClass rows;
        rows.withTemplate = [type](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
            return std::make_shared<YunOpenListCell>(t, type);
        };
        // The four types share one C++ class, so the class alone does not tell a row of another
        // list apart; the type has to match as well.
        rows.isInstance = [type](const VzComponent& k) {
            auto* c = dynamic_cast<const YunOpenListCell*>(&k);
            return c && c->type() == type;
        };
        competitionList_->setTemplateClass(std::move(rows), bits::find<VzComponent>(*this, LIST_TMPL));
    }
    // Rows are built when the list changes to another type. For the type already shown, changed
    // states arrive through onRowUpdate.
    if (type != shownListType_ && competitionList_) {
        shownListType_ = type;
        competitionList_->Clear(true);
        // After entry 0 the store holds n states and then n definitions. With 11 entries n is 5,
        // so row 2 has its state at 2 and its definition at 7.
        const size_t n = (store->size() - 1) / 2;
        static const int claimIds[] = {204, 210, 221, 232}, openIds[] = {0, 215, 226, 237};
        for (size_t r = 1; r <= n; ++r) {
            auto row = competitionList_->AddcomAs<YunOpenListCell>();
            if (!row) break;
            row->setInfo((*store)[r], (*store)[n + r], std::to_string(type) + "_" + std::to_string(r));
            // Record ids run on from the type's first one: row 3 of list 6 gets 212 for the claim
            // and 217 for the open button. List 5 has no open ids and passes 0.
            row->setbtnrecid(claimIds[type - 5] + int(r) - 1, openIds[type - 5] ? openIds[type - 5] + int(r) - 1 : 0);
            row->setGetBtnHanler([this](YunOpenListCell& c) {
                // Remembered so that the scroll after the reply goes on to the rows below the
                // claimed one.
                claimedRow_ = c.getIndex();
                send("jingjihuodong_sys", c.claimArgs(), c.getButton(YunOpenListCell::CLAIM));
            });
        }
    }
    scrollToNextAward(type, false);
    sendRedDots();
}

void yunOpenserDialog::onRowUpdate(int type, const std::vector<std::string>& f)
{
    yunData::Store* store = yunData::listStore(type);
    if (!store) return;
    const size_t n = (store->size() - 1) / 2;
    // The limit n keeps a long payload from running into the definitions, which follow the states
    // in the store.
    for (size_t k = 1; k < f.size() && k <= n; ++k) {
        if (f[k] == (*store)[k]) continue;
        (*store)[k] = f[k];
        const std::string key = std::to_string(type) + "_" + std::to_string(k);
        // The store has been updated by now, so a list that is not on screen keeps the new state
        // for when it is built.
        if (type != shownListType_) continue;
        for (auto& row : listRows())
            if (row->getIndex() == key) row->setInfo(f[k], (*store)[n + k], key);
    }
    scrollToNextAward(type, true);
    sendRedDots();
}

void yunOpenserDialog::scrollToNextAward(int type, bool animate)
{
    yunData::Store* store = yunData::listStore(type);
    if (!store) return;
    const size_t n = (store->size() - 1) / 2;
    // After a claim in row 6_3 the search begins at row 4; without one it begins at row 1. The
    // remembered row is cleared, so it counts for a single scroll.
    size_t after = 0;
    if (!claimedRow_.empty()) {
        const auto parts = bits::cut(claimedRow_, '_');
        after = parts.size() == 2 ? size_t(std::max(0, num(parts[1]))) : 0;
        claimedRow_.clear();
    }
    for (size_t r = after + 1; r <= n; ++r) {
        const std::string& s = (*store)[r];
        // State 0 is looked for, and unreadable text counts as -1. If no row matches, the list
        // stays where it is.
        if (s.empty() || award::intOr(bits::cut(s, '=')[0], -1) != 0) continue;
        if (competitionList_) scrollListTo(*competitionList_, int(r), animate);
        return;
    }
}

void yunOpenserDialog::onAvailability(const std::vector<std::string>& f)
{
    // A closed list leads straight to the rank tab, without the message that a tap on the closed
    // list tab would bring up.
    listAvailable_ = field(f, 1) == "1";
    pressLevelTab(listAvailable_);
}

void yunOpenserDialog::pressLevelTab(bool list)
{
    const LevelKind* l = levelOf(levelKind_);
    if (!l) return;
    auto listTab = bits::find<VzButton>(*this, LIST_TAB), rankTab = bits::find<VzButton>(*this, RANK_TAB);
    // The tap may already have changed the buttons, so both are put back to the rank before the
    // message; nothing is requested.
    if (list && !listAvailable_) {
        if (listTab) listTab->Selected(false);
        if (rankTab) rankTab->Selected(true);
        setServerGlobalStringMsg(gs("openSer", l->closed), 6);
        return;
    }
    if (listTab) listTab->Selected(list);
    if (rankTab) rankTab->Selected(!list);
    // Kept for openKindPage, which decides by it whether the rank panel shows on the next opening.
    rankTab_ = !list;
    // For kind 4 the list request is 6,2,0 and the rank request 16,2,0. Both go out directly, so
    // switching tabs is not held back.
    if (list) ask("jingjihuodong_sys", std::to_string(l->kind + 2) + "," + std::to_string(l->key) + ",0");
    else ask("jingjihuodong_rank_sys", "16," + std::to_string(l->key) + ",0");
    if (auto p = bits::find<VzPanel>(*this, RANK_PANEL)) p->setVisible(!list);
}

void yunOpenserDialog::onRank(const std::vector<std::string>& f)
{
    // Fields before this index are the player's numbers and the places' states; those from it on
    // are award definitions. If the payload has none, the rows are drawn from what was cached for
    // this kind.
    const size_t begin = award::getAwardBegin(f);
    auto& cache = m_sLevelData[levelKind_];
    if (begin < f.size()) cache.assign(f.begin() + std::ptrdiff_t(begin), f.end());
    if (!cache.empty()) drawRankRows(cache, LEVEL_RANK_TBL, 3);
    for (size_t i = 3; i < begin && i < f.size(); ++i) setRankState(f[i], LEVEL_RANK_TBL);
    if (auto l = bits::find<VzLabel>(*this, OWN_RANK)) l->setText(field(f, 2) == "0" ? gs("openSer", 1) : field(f, 2));
    if (auto l = bits::find<VzLabel>(*this, OWN_VALUE)) l->setText(field(f, 1));
}

void yunOpenserDialog::drawRankRows(const std::vector<std::string>& cache, const RankIds& tbl, int rows)
{
    // Told apart by address, so the caller has to pass the table itself and not a copy. Place 2 is
    // kept under 2 for the competitions and under 12 for the consume rank.
    const int base = &tbl == &RANK_TBL ? 10 : 0; // the two tables' slots are kept apart
    for (int place = 1; place <= rows; ++place) dropSlots(rankSlots_[base + place]);
    // Stops one short because the last entry is no award but the description, shown below. The
    // cache must therefore not be empty, which both callers see to.
    for (size_t i = 0; i + 1 < cache.size(); ++i) {
        const int place = num(bits::cut(cache[i], '-')[0]);
        if (place < 1 || place > rows) continue;
        rankSlots_[base + place] = slotsInto(bits::find<VzPanel>(*this, tbl[place - 1][1]).get(), itemsOf(cache[i]), 18);
    }
    if (auto l = bits::find<VzLabel>(*this, base ? CONSUME_DES : RANK_DES)) l->setHtmlText(cache.back());
}

void yunOpenserDialog::setRankState(const std::string& fieldText, const RankIds& tbl)
{
    // The text 2=0=name means place 2, claimable, held by that name. A missing state counts as 1,
    // which neither enables the claim nor shows it as taken.
    const auto p = bits::cut(fieldText, '=');
    const int place = num(p[0]);
    if (place < 1 || place > 3) return;
    const int* ids = tbl[place - 1];
    const int state = p.size() > 1 ? award::intOr(p[1], 1) : 1;
    const std::string name = p.size() > 2 ? p[2] : std::string();
    // The word null stands for a place nobody holds and is replaced by a fixed text; for real
    // names the zone tags are removed.
    if (auto l = bits::find<VzLabel>(*this, ids[2])) l->setText(name == "null" ? gs("openSer", 2) : hud::stripZoneTags(name));
    if (ids[4])
        if (auto c = bits::find<VzComponent>(*this, ids[4])) c->setVisible(state == 2);
    if (auto b = bits::find<VzButton>(*this, ids[3])) {
        b->setVisible(state != 2);
        look(*b, state == 0, true);
    }
}

// ---------------------------------------------------------------- boss kill

void yunOpenserDialog::onBoss(const std::vector<std::string>& f)
{
    yunData::put(yunData::yunOpenSerActive2, f);
    showBossPage(1);
    sendRedDots();
}

void yunOpenserDialog::showBossPage(int page)
{
    const auto& store = yunData::yunOpenSerActive2;
    // A store of one entry has had no payload yet, so there is nothing to draw.
    if (page < 1 || page > 4 || store.size() < 2) return;
    bossPage_ = page;
    const std::string state = size_t(page) < store.size() ? store[size_t(page)] : std::string();
    // Compares an optional with 0, so an empty or unreadable state has no value and is not
    // claimable.
    const bool can = award::int32(state) == 0;
    if (auto b = bits::find<VzButton>(*this, BOSS_CLAIM)) {
        b->setRecordID(196 + page);
        look(*b, can, true);
        b->setText(gs("btnText", state == "1" ? 1 : 0));
    }
    dropSlots(bossSlots_);
    // The store holds the four page states at 1 to 4, the boss list at 5 and the awards from 6 on;
    // page 2 uses entries 2 and 7.
    const size_t def = size_t(5 + page);
    bossSlots_ = slotsInto(bits::find<VzPanel>(*this, BOSS_AWARDS).get(), itemsOf(def < store.size() ? store[def] : ""), 20);
    const auto titles = bits::cut(gs("openSer", 17), '+');
    const std::string title = size_t(page - 1) < titles.size() ? titles[size_t(page - 1)] : std::string();
    if (auto l = bits::find<VzLabel>(*this, BOSS_TITLE)) l->setText(title);
    if (auto l = bits::find<VzLabel>(*this, BOSS_TITLE2)) l->setText(title + gs("system", 237));
    struct Boss {
        std::string id, status;
        int index;
    };
    std::vector<Boss> bosses;
    if (store.size() > 5)
        for (const auto& r : bits::cut(store[5], '-')) {
            const auto p = bits::cut(r, '=');
            // Each boss is given as id=status=index; shorter entries are left out.
            if (p.size() >= 3) bosses.push_back({p[0], p[1], award::intOr(p[2], 0)});
        }
    // The index decides where a boss stands; bosses with the same index keep the order they came
    // in.
    std::stable_sort(bosses.begin(), bosses.end(), [](const Boss& a, const Boss& b) { return a.index < b.index; });
    auto pictures = bits::cut(gs("yunbossactivelst", 0), '^');
    // The text's first part is no picture; without it, picture 0 belongs to the first boss after
    // sorting.
    if (!pictures.empty()) pictures.erase(pictures.begin());
    for (int j = 0; j < 4; ++j) {
        // Four bosses to a page, counted from 0: the second one on page 2 is number 5.
        const size_t at = size_t((page - 1) * 4 + j);
        if (at >= bosses.size()) continue;
        if (auto pic = bits::find<VzPanel>(*this, BOSS_PIC + j); pic && at < pictures.size())
            pic->setBgImage("yunopen_bossion" + pictures[at], "1");
        if (auto m = bits::find<VzComponent>(*this, BOSS_MARK + j)) m->setVisible(bosses[at].status != "2");
        const auto id = award::number(bosses[at].id);
        const std::string name = id ? mydb_gamecfg::mydb_monster_name_get(*id) : std::string();
        // Cuts the name at its first underscore; without one, find gives npos and the whole name
        // is kept.
        if (auto l = bits::find<VzLabel>(*this, BOSS_NAME + j)) l->setText(name.substr(0, name.find('_')));
    }
    if (auto b = bits::find<VzButton>(*this, BOSS_PREV)) {
        b->setBgImage(page == 1 ? "yunOpen_arrowLGray" : "yunOpen_arrowBtn_left", "1");
        // Matches the limits in the arrows' listeners: page 1 has no previous page and page 4 no
        // next one.
        b->setTouchable(page != 1);
    }
    if (auto b = bits::find<VzButton>(*this, BOSS_NEXT)) {
        b->setBgImage(page == 4 ? "yunOpen_arrowRightGray" : "yunOpen_arrowBtn_right", "1");
        b->setTouchable(page != 4);
    }
}

// ---------------------------------------------------------------- consume snatch and rank

void yunOpenserDialog::setSnatchPeriod(int period, bool tapped)
{
    auto tabOfPeriod = [this](int p) -> std::shared_ptr<VzButton> {
        for (const auto& [per, tab] : SNATCH_TBL)
            if (per == p) return bits::find<VzButton>(*this, tab);
        return nullptr;
    };
    // With period 1 open, a tap on 2 leaves tab 1 selected, shows a message and sends nothing. The
    // buttons are reset because the tap may already have changed them.
    if (period > openPeriod_) {
        if (auto b = tabOfPeriod(snatchPeriod_)) b->Selected(true);
        if (auto b = tabOfPeriod(period)) b->Selected(false);
        setServerGlobalStringMsg(gs("openSer", 3), 6);
        return;
    }
    auto tab = tabOfPeriod(period);
    // A number without a tab, such as 0, is ignored before any state changes.
    if (!tab) return;
    tab->Selected(true);
    // Notes the user's own choice, so onSnatch does not move the page back to the server's current
    // period.
    if (tapped) snatchTapped_ = true;
    if (period == snatchPeriod_) return;
    if (auto old = tabOfPeriod(snatchPeriod_)) old->Selected(false);
    // Has to be set before the reply comes, because onSnatch files the definitions under this
    // period.
    snatchPeriod_ = period;
    ask("xiaofeidubao_sys", "9," + std::to_string(period) + ",0");
}

void yunOpenserDialog::startSnatchCountdown()
{
    stopCountdown();
    const int64_t left = snatchSeconds_ - (nowMs() - snatchStart_) / 1000;
    const bool running = left > 0;
    if (auto l = bits::find<VzComponent>(*this, SNATCH_ENDED)) l->setVisible(!running);
    for (int id : {SNATCH_CAPTION, SNATCH_TIME})
        if (auto l = bits::find<VzComponent>(*this, id)) l->setVisible(running);
    if (!running) return;
    // The snatch page has its own time label; the hub's box stays hidden.
    countLeft_ = snatchSeconds_;
    countStart_ = snatchStart_;
    // Does the same as tick but writes to the snatch page's label. It uses the shared listener
    // key, so stopCountdown ends it too.
    auto step = [this] {
        const int64_t now = countLeft_ - (nowMs() - countStart_) / 1000;
        if (now > 0) {
            if (auto l = bits::find<VzLabel>(*this, SNATCH_TIME)) l->setText(formatTime(now));
            return;
        }
        stopCountdown();
        countdownOver();
    };
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, kCountKey), step);
    step();
}

void yunOpenserDialog::onSnatch(const std::vector<std::string>& f)
{
    // Capped so that a larger number from the server does not open a period the hub has no tab
    // for.
    openPeriod_ = std::min(MAX_PERIOD, num(field(f, 2)));
    const size_t begin = award::getAwardBegin(f);
    if (begin < f.size() && snatchPeriod_ >= 1) {
        auto& cache = m_snatchData[snatchPeriod_];
        cache.assign(f.begin() + std::ptrdiff_t(begin), f.end());
    }
    auto it = m_snatchData.find(snatchPeriod_);
    // defs may refer to this empty list, so it has to live until the end of the function.
    const std::vector<std::string> none;
    const auto& defs = it == m_snatchData.end() ? none : it->second;
    auto sheet = bits::find<VzTouchSheet>(*this, SNATCH_SHEET);
    auto tmpl = bits::find<VzPanel>(*this, SNATCH_TMPL);
    // Cells are added when more places come than before and are otherwise reused; none is removed
    // until dispose.
    while (snatchCells_.size() < defs.size()) {
        auto cell = std::make_shared<VzPanel>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        cell->setPosition(0, float(snatchCells_.size()) * ROW_HEIGHT);
        if (auto b = bits::find<VzButton>(*cell, SNATCH_CLAIM)) {
            // The cell owns the button that owns this listener, so a strong pointer would keep the
            // cell alive through itself.
            std::weak_ptr<VzPanel> weak = cell;
            b->addActionListener([this, weak](platform::Event&) {
                if (auto c = weak.lock())
                    send("xiaofeidubao_sys", "9," + std::to_string(snatchPeriod_) + "," +
                                                 std::to_string(std::any_cast<int>(c->getExtendData())));
            });
        }
        if (sheet) sheet->addChild(cell);
        else addChild(cell);
        snatchCells_.push_back(cell);
    }
    // Places 4 and 5 of the table stand for ranges, so key 4 shows 4-5 and key 5 shows 6-10.
    static const char* rankText[] = {"", "1", "2", "3", "4-5", "6-10"};
    for (size_t i = 0; i < snatchCells_.size(); ++i) {
        auto& cell = snatchCells_[i];
        // A period with fewer places than cells hides the extra cells.
        cell->setVisible(i < defs.size());
        if (i >= defs.size()) continue;
        const int key = num(bits::cut(defs[i], '-')[0]);
        // The claim listener and the state loop read this with any_cast<int>, which throws for
        // another type, so it has to stay an int.
        cell->setExtendData(key);
        if (auto l = bits::find<VzLabel>(*cell, SNATCH_RANK)) l->setText(key >= 1 && key <= 5 ? rankText[key] : "");
        dropSlots(snatchSlots_[cell.get()]);
        snatchSlots_[cell.get()] = slotsInto(bits::find<VzPanel>(*cell, SNATCH_AWARDS).get(), itemsOf(defs[i]), 18);
    }
    // States begin at field 5 and are taken in the order of the cells. The key in front must agree
    // with the cell's, or the state is skipped and not shown on another place.
    for (size_t k = 5, i = 0; k < begin && i < snatchCells_.size(); ++k, ++i) {
        auto& cell = snatchCells_[i];
        const auto p = bits::cut(f[k], '=');
        if (!cell->visible() || !cell->getExtendData().has_value() || num(p[0]) != std::any_cast<int>(cell->getExtendData()))
            continue;
        const int state = p.size() > 1 ? award::intOr(p[1], 1) : 1;
        const bool named = p.size() > 2;
        auto rankPanel = bits::find<VzPanel>(*cell, SNATCH_RANK_PANEL);
        if (auto name = bits::find<VzLabel>(*cell, SNATCH_NAME)) {
            name->setVisible(named);
            name->setText(!named ? std::string() : p[2] == "null" ? gs("openSer", 2) : hud::stripZoneTags(p[2]));
        }
        // With a name the rank stands where the layout puts it (the row
        // template's); without one it is centred in the row.
        if (rankPanel) {
            auto laid = tmpl ? bits::find<VzPanel>(*tmpl, SNATCH_RANK_PANEL) : nullptr;
            const float top = laid ? laid->y() : rankPanel->y();
            // In a row 109 high a rank panel of 29 without a name moves to y 40. The named
            // position is read from the template, since the cell's own may have been changed by an
            // earlier payload.
            rankPanel->setPosition(rankPanel->x(), named ? top : (cell->height() - rankPanel->height()) / 2);
        }
        if (auto c = bits::find<VzComponent>(*cell, SNATCH_CLAIMED)) c->setVisible(state == 2);
        if (auto b = bits::find<VzButton>(*cell, SNATCH_CLAIM)) {
            b->setVisible(state != 2);
            look(*b, state == 0, true);
        }
    }
    if (auto l = bits::find<VzLabel>(*this, SNATCH_OWN_RANK)) l->setText(field(f, 3) == "0" ? gs("openSer", 1) : field(f, 3));
    if (auto l = bits::find<VzLabel>(*this, SNATCH_OWN_VALUE)) l->setText(field(f, 4));
    snatchSeconds_ = num(field(f, 1));
    snatchStart_ = nowMs();
    // The reference time is this payload's: re-selecting the kind counts on from it.
    if (selectedKind() == 8) startSnatchCountdown();
    const int current = num(field(f, 2));
    // Follows the server to its current period unless the user picked one. openPeriod_ was set at
    // the top, so the switch is checked against the new limit, and it sends a request for that
    // period's data.
    if (current != snatchPeriod_ && !snatchTapped_) setSnatchPeriod(current);
    snatchTapped_ = false;
}

void yunOpenserDialog::onConsumeRank(const std::vector<std::string>& f)
{
    const size_t begin = award::getAwardBegin(f);
    // Keys 11 to 13 are the consume table's slots. If none exist, as in a newly made hub, the
    // cached definitions are drawn once before the payload is looked at.
    const bool drawn = rankSlots_.count(11) || rankSlots_.count(12) || rankSlots_.count(13);
    if (!drawn && !m_rankData.empty()) drawRankRows(m_rankData, RANK_TBL, 3);
    if (begin < f.size()) {
        m_rankData.assign(f.begin() + std::ptrdiff_t(begin), f.end());
        drawRankRows(m_rankData, RANK_TBL, 3);
    }
    // States start at field 4 here, one later than in the competition rank.
    for (size_t i = 4; i < begin && i < f.size(); ++i) setRankState(f[i], RANK_TBL);
    if (auto l = bits::find<VzLabel>(*this, CONSUME_OWN_RANK)) l->setText(field(f, 2) == "0" ? gs("openSer", 1) : field(f, 2));
    startCountdown(num(field(f, 1)));
}

// ---------------------------------------------------------------- fund

void yunOpenserDialog::onFund(const std::vector<std::string>& f)
{
    startCountdown(num(field(f, 1)));
    // Drops the sub number and the time, so entry 0 is eligibility, entry 1 the purchase and
    // entries 2 to 6 the five levels.
    fundData_.assign(f.begin() + std::ptrdiff_t(std::min<size_t>(2, f.size())), f.end());
    const std::string eligible = field(fundData_, 0);
    const auto purchase = bits::cut(field(fundData_, 1), '=');
    // Eligible players have either the buy button, with purchase 0, or the page shown after
    // buying; those with eligibility 0 get the top-up button.
    const bool bought = eligible == "1" && purchase[0] != "0";
    if (auto p = bits::find<VzPanel>(*this, FUND_BEFORE)) p->setVisible(!bought);
    if (auto p = bits::find<VzPanel>(*this, FUND_AFTER)) p->setVisible(bought);
    if (auto b = bits::find<VzButton>(*this, FUND_CHARGE)) b->setVisible(eligible == "0");
    if (auto b = bits::find<VzButton>(*this, FUND_BUY)) b->setVisible(eligible == "1" && purchase[0] == "0");
    if (auto l = bits::find<VzLabel>(*this, FUND_AMOUNT))
        l->setText(sprintf(gs("openSer", 8), purchase.size() > 1 ? purchase[1] : std::string()));
    int level = 0;
    // Picks the highest level whose state is not 1. States 0, 2, 1, 1, 1 for levels 1 to 5 choose
    // level 2, read from entry 3.
    for (int lv = 5; lv >= 1 && !level; --lv)
        if (size_t(lv + 1) < fundData_.size() && bits::cut(fundData_[size_t(lv + 1)], '=')[0] != "1") level = lv;
    // After buying, level 1 is chosen if none stands out. Without a purchase the level stays 0 and
    // taps on the panels are ignored.
    if (!level && bought) level = 1;
    fundSelectable_ = level != 0;
    fundLevel_ = 0;
    // Clears the former choice; with -1 claimFund does nothing until a level is chosen.
    fundKey_ = -1;
    if (auto fr = bits::find<VzPanel>(*this, FUND_FRAME)) fr->setVisible(false);
    if (level) tapFundLevel(level);
}

void yunOpenserDialog::tapFundLevel(int level)
{
    if (!fundSelectable_ || level < 1 || level > 5) return;
    auto panel = bits::find<VzPanel>(*this, FUND_TBL[level - 1].first);
    if (!panel) return;
    if (auto fr = bits::find<VzPanel>(*this, FUND_FRAME)) {
        fr->setVisible(true);
        // Centres the frame on the level horizontally and keeps its height: a frame of 120 over a
        // panel at 200 and 100 wide goes to x 190.
        fr->setPosition(panel->x() + (panel->width() - fr->width()) / 2, fr->y());
    }
    if (auto p = bits::find<VzPanel>(*this, FUND_YIELD)) p->setBgImage("yunOpen_yieldRate" + std::to_string(level), "1");
    if (auto p = bits::find<VzPanel>(*this, FUND_SYCEE)) p->setBgImage("yunOpen_sycee" + std::to_string(level), "1");
    fundLevel_ = level;
    fundKey_ = FUND_TBL[level - 1].second;
    const auto entry = bits::cut(field(fundData_, size_t(fundKey_)), '=');
    // A missing state counts as 1, so the claim button stays grey.
    const int state = award::intOr(entry[0], 1);
    if (auto l = bits::find<VzLabel>(*this, FUND_LEVEL_AMOUNT))
        l->setText(sprintf(gs("openSer", 8), entry.size() > 1 ? entry[1] : std::string()));
    if (auto b = bits::find<VzButton>(*this, FUND_CLAIM)) {
        look(*b, state == 0);
        b->setText(gs("btnText", state == 2 ? 11 : 10));
    }
}

void yunOpenserDialog::buyFund()
{
    // Repeats the test that shows the button, so a tap on outdated data sends nothing.
    if (field(fundData_, 0) == "1" && bits::cut(field(fundData_, 1), '=')[0] == "0") send("chaobajijin_sys", "11,1");
}

void yunOpenserDialog::claimFund()
{
    if (fundKey_ < 0 || size_t(fundKey_) >= fundData_.size()) return;
    if (bits::cut(fundData_[size_t(fundKey_)], '=')[0] != "0") return;
    // Sends the entry index and not the level: level 1 claims with 11,2, as 11,1 is the purchase.
    send("chaobajijin_sys", "11," + std::to_string(fundKey_));
}

// ---------------------------------------------------------------- turntable

void yunOpenserDialog::showTurns(const std::string& count)
{
    // The number decides the bet button's look, while the label shows the server's text as it
    // came.
    const int n = num(count);
    if (auto b = bits::find<VzButton>(*this, TT_BET)) look(*b, n > 0);
    if (auto l = bits::find<VzLabel>(*this, TT_TURNS)) l->setText(sprintf(gs("openSer", 35), count));
}

void yunOpenserDialog::addRecord(const std::string& name, const std::string& v1, const std::string& v2)
{
    if (!recordList_) return;
    auto row = recordList_->AddcomAs<YunRecordCell>();
    if (!row) return;
    row->setVisible(true);
    row->setComTbl(TT_RECORD_LABEL);
    // The values are put into a line with markup, so they are escaped to appear as plain text.
    row->setContent(sprintf(gs("openSer", 11), recordName(name), hud::escapeHtml(v1), hud::escapeHtml(v2)));
}

void yunOpenserDialog::onTurntable(const std::vector<std::string>& f)
{
    startCountdown(num(field(f, 1)));
    const bool first = field(f, 3) == "0";
    if (auto p = bits::find<VzPanel>(*this, TT_ALT1)) p->setVisible(first);
    if (auto p = bits::find<VzPanel>(*this, TT_ALT2)) p->setVisible(!first);
    showTurns(field(f, 2));
    // The payload brings the whole list of records, so the old rows go first and nothing shows
    // twice.
    if (recordList_) recordList_->Clear();
    for (size_t i = 5; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        // A record is name=value=value; parts that are missing are shown empty.
        const auto p = bits::cut(f[i], '=');
        addRecord(p[0], p.size() > 1 ? p[1] : std::string(), p.size() > 2 ? p[2] : std::string());
    }
    if (auto l = bits::find<VzLabel>(*this, TT_VALUE)) l->setText(sprintf(gs("openSer", 36), field(f, 4)));
}

void yunOpenserDialog::bet()
{
    // A second bet during a spin is refused here, before the stake is even read.
    if (turntable_ && turntable_->isRuning()) return;
    auto edit = bits::find<VzEdit>(*this, TT_STAKE);
    const auto stake = stakeOf(edit ? edit->text() : std::string());
    if (!stake || *stake <= 0) {
        setServerGlobalStringMsg(gs("openSer", 13), 6);
        return;
    }
    // Without a main player the money is 0, so any positive stake is refused as too high.
    const int64_t money = Game::hasMainPlayer() ? Game::mainPlayer().m_dwMoney : 0;
    const std::string text = std::to_string(*stake);
    if (*stake > money) {
        setServerGlobalStringMsg(sprintf(gs("openSer", 16), text), 6);
        return;
    }
    // The question may still be open after the hub has gone, so its answer holds a weak pointer.
    std::weak_ptr<yunOpenserDialog> self = instance;
    alertdialogmanager::setAlertDialog(
        this, sprintf(gs("openSer", 15), text), gs("system", 8),
        [self, text] {
            if (auto d = self.lock()) {
                // Drops a result left from an earlier bet, so it is not taken for this one; while
                // the wheel turns, its result is still needed for onStop.
                if (!d->turntable_ || !d->turntable_->isRuning()) d->result_.drop();
                d->send("chaobazhuanpan_sys", "13," + text);
            }
        },
        gs("system", 9), nullptr);
}

void yunOpenserDialog::onTurnResult(const std::vector<std::string>& f)
{
    showTurns(field(f, 1));
    if (auto l = bits::find<VzLabel>(*this, TT_VALUE)) l->setText(sprintf(gs("openSer", 36), field(f, 2)));
    // A short reply updates the turns and the value but starts no spin.
    if (f.size() < 4) return;
    // The stored result starts at field 3, so its entry 0 is the number the wheel is given and
    // entries 1 and 2 are the values announced later.
    result_.arrive(turntable_.get(), num(f[3]), std::vector<std::string>(f.begin() + 3, f.end()));
}

void yunOpenserDialog::onStop()
{
    const auto r = result_.take();
    if (!r) return;
    const std::vector<std::string>& result = *r;
    if (result.size() >= 3) {
        setServerGlobalStringMsg(sprintf(gs("openSer", 14), result[1], result[2]), 6);
        // Added when the wheel stops and not when the reply arrives, so the list does not give the
        // result away during the spin.
        addRecord(Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string(), result[1], result[2]);
        if (recordList_) recordList_->ScrollToEnd(yunhub::kListGlideMs);
    }
}

// ---------------------------------------------------------------- finance

void yunOpenserDialog::onFinance(const std::vector<std::string>& f)
{
    if (auto l = bits::find<VzLabel>(*this, FIN_HEADER)) l->setText(sprintf(gs("openSer", 34), field(f, 1)));
    const std::string buy = field(f, 2);
    if (auto b = bits::find<VzButton>(*this, FIN_BUY)) {
        // A buy field of 0 enables the button; 2 changes just its caption.
        look(*b, buy == "0");
        b->setText(gs("btnText", buy == "2" ? 3 : 20));
    }
    if (!financeList_) return;
    // Entries begin at field 3, so a payload of 8 fields has 5 of them and a shorter one than 4
    // has none.
    const size_t entries = f.size() > 3 ? f.size() - 3 : 0;
    // The first payload makes the rows, one per entry (as many as the list
    // holds); a later one fills only the rows there are.
    if (financeList_->comCount() == 0)
        for (size_t k = 0; k < entries && financeList_->comCount() < financeList_->maxComCount(); ++k)
            financeList_->Addcom();
    const auto rows = financeRows();
    int firstClaim = 0;
    for (size_t k = 1; k <= std::min(entries, rows.size()); ++k) {
        // Row k reads field k + 2, so row 1 takes field 3. The row keeps its number for the claim
        // request.
        rows[k - 1]->setInfo(f[k + 2], int(k));
        // Remembers the first row that can be claimed, to glide there; if there is none, the list
        // stays where the user left it.
        if (!firstClaim && rows[k - 1]->getState() == 0) firstClaim = int(k);
    }
    if (firstClaim) scrollListTo(*financeList_, firstClaim, true);
}

} // namespace client
