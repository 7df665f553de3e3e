/*
 * Runs a hub of event pages, where a table gives for each kind number the server function, the
 * texts to send and the reply sub-commands. Opening a kind goes through initCurCell, which wires
 * the page's buttons and, for most kinds, sends the opening text. Replies enter at onKindMsg,
 * which stores the definitions in a class-level cache and passes the fields on to the page's
 * method; that method builds rows from the cache and sets their states from the reply. Taps on
 * rows go back out through send, which fills the row and the current kind into the action text.
 * Page widgets are dropped when a kind is left or the hub is cleared, while the cached definitions
 * stay.
 */
#include "ui/yunhub/YunWonderfulDailog.h"

#include <algorithm>
#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "StructDefines/stItemBase.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/yunhub/YunFestivalDialog.h"

namespace client {

namespace {

constexpr const char* kName = "YunWonderfulDailog";

using yunhub::WidgetTable;
// The tables give the layout ids of the parts inside one row, so the ids here must follow the row
// templates of the layout.
const WidgetTable GIFT_TBL{{{"label", 78}, {"panel", 79}, {"getBtn", 80}, {"gotLabel", 81}, {"cantLabel", 82}}, "", ""};
const WidgetTable RANK_TBL{
    {{"rank", 101}, {"name", 94}, {"panel", 95}, {"getBtn", 54}, {"gotLabel", 97}, {"cantLabel", 99}}, "", ""};
const WidgetTable RUSH_TBL{{{"name", 87}, {"money", 91}, {"text", 89}, {"item", 88}, {"buyBtn", 92}}, "wonderful_btn1",
                           "wonderful_btnGray1"};
const WidgetTable EXCHANGE_TBL{{{"consume", 71}, {"awards", 73}, {"getBtn", 74}}, "wonderful_btn1", "wonderful_btnGray1"};
const WidgetTable shop_tbl{{{"name", 110}, {"item", 111}, {"money", 113}, {"buyBtn", 114}}, "wonderful_btn1",
                           "wonderful_btnGray1"};

HubSpec wonderfulSpec()
{
    HubSpec s;
    s.className = kName;
    s.layout = "wonderful";
    s.row = &mydb_gamecfg::mydb_yunWonderful_get;
    s.table = &mydb_gamecfg::mydb_yunWonderful_map;
    s.listFn = "Wonderful_viewControl";
    s.timeFn = "Wonderful_shengyushijian";
    s.redFn = "Wonderful_shifoulingqu";
    s.pictures = HubSpec::Pictures::Atlases;
    s.festivalFamily = true;
    s.cellButton = "wonderful_cellbtn";
    s.closesOnCover = true;
    s.outlinedLabels = {22, 23, 61, 62, 63, 64};
    return s;
}

// Replaces the first %k and the first %r; a pattern without a mark passes through unchanged. With
// kind "5" and row "3", "2,%r,%k" becomes "2,3,5". The pattern is taken by value, so the text in
// the table is not altered.
std::string fill(std::string pattern, const std::string& kind, const std::string& row)
{
    for (auto [mark, value] : {std::pair<const char*, const std::string*>{"%k", &kind}, {"%r", &row}})
        if (const size_t at = pattern.find(mark); at != std::string::npos) pattern.replace(at, 2, *value);
    return pattern;
}

// The cast is unchecked: the cell must really be a YunHubRowCell. The trade rows count from 1.
std::string rowOf(YunHubCell& c) { return std::to_string(static_cast<YunHubRowCell&>(c).getIndex()); }

} // namespace

// The key is the kind number, while the first number in the texts is the sub-command, and the two
// need not agree: kind 18 sends and receives sub-command 19, whereas sub-command 18 is the bet of
// kind 17. A new kind needs its sub-commands in replies, or isKindSub and kindTakes will not
// recognise its answers.
const std::map<int, YunWonderfulDailog::Kind>& YunWonderfulDailog::kinds()
{
    static const std::map<int, Kind> t = [] {
        std::map<int, Kind> k = {
            {1, {"Wonderful_meirichongzhi", "1,0", "1,%r", {1}}},
            {7, {"Wonderful_xianshiqianggou", "7,0", "7,%r", {7}}},
            {9, {"Wonderful_QuanmingLibao", "9,0", "9,1", {9}}},
            {11, {"Wonderful_duihuan_system", "11,0", "11,%r", {11}}},
            {12, {"Wonderful_zaixianhaoli", "12,0", "12,%r", {12}}},
            {14, {"Wonderful_shuaguai_enter", "", "", {}}},
            {15, {"Wonderful_huodong_shengmishangdian", "15,0", "15,%r", {15}}},
            {16, {"", "", "", {}}},
            {17, {"Wonderful_zhuanpan_sys", "17,0", "18,1", {17, 18}}},
            {18, {"Wonderful_SingleCash", "19,0", "19,%r", {19}}},
            {20, {"Wonderful_RepeatCash_and_Cost", "20,0,20", "20,%r,20", {20}}},
            {21, {"Wonderful_RepeatCash_and_Cost", "21,0,21", "21,%r,21", {21}}},
        };
        // These kinds share sub-command 2, so the number alone does not tell them apart and the
        // kind id travels at the end of the text: row 4 of kind 19 sends "2,4,19". The rank kinds
        // do the same with sub-command 3.
        for (int people : {2, 3, 5, 19}) k[people] = {"Wonderful_Wholepeople", "2,0,%k", "2,%r,%k", {2}};
        for (int rank : {4, 6, 8, 10, 22}) k[rank] = {"Wonderful_Haoli", "3,0,%k", "3,%r,%k", {3}};
        return k;
    }();
    return t;
}

YunWonderfulDailog::YunWonderfulDailog()
    : YunHubDialog(wonderfulSpec()), shop_(*this, {SHOP_SHEET, SHOP_TEMPLATE, SHOP_TIME, SHOP_AFTER, SHOP_DES}, shop_tbl,
            ShopFieldPart::SecondDashPart)
{
}

bool YunWonderfulDailog::shopCountdownRunning() const { return shop_.countdownRunning(); }

YunWonderfulDailog& YunWonderfulDailog::getme()
{
    bits::makeSingle(instance, kName, "wonderful");
    return *instance;
}

void YunWonderfulDailog::registerCalls()
{
    // The instance is looked up when the call arrives, so a call without an open hub is dropped
    // and does not create one.
    hud::registerCall(std::string(kName) + ".showRedTip", [](const hud::Fields& f) {
        if (instance) instance->showRedTip(f);
    });
}

// Asks whether some kind owns the sub-command; kindTakes asks it of one given kind. For 18 this is
// true, kindTakes(17, 18) is true and kindTakes(18, 18) is false.
bool YunWonderfulDailog::isKindSub(int sub) const
{
    for (const auto& [k, kind] : kinds())
        if (std::find(kind.replies.begin(), kind.replies.end(), sub) != kind.replies.end()) return true;
    return false;
}

bool YunWonderfulDailog::kindTakes(int kind, int sub) const
{
    auto it = kinds().find(kind);
    return it != kinds().end() && std::find(it->second.replies.begin(), it->second.replies.end(), sub) != it->second.replies.end();
}

// The server function comes from the kind that is open now, not from the pattern, so a pattern
// must belong to the current kind. Nothing goes out for a kind outside the table, for one without
// a function (16) or for an empty pattern (14).
void YunWonderfulDailog::send(const std::string& pattern, const std::string& row)
{
    auto it = kinds().find(currentKindNumber());
    if (it == kinds().end() || it->second.fn.empty() || pattern.empty()) return;
    call(it->second.fn, fill(pattern, currentKind(), row));
}

// Opening a kind again comes through here again; without the flag the button would gain a second
// listener and one tap would act twice. The first handler given for an id is the one that stays.
void YunWonderfulDailog::wireOnce(int id, const std::function<void()>& onTap)
{
    if (wired_[id]) return;
    wired_[id] = true;
    if (auto b = getButton(id)) b->addActionListener([onTap](platform::Event&) { onTap(); });
}

// A target that did not open leaves the hub as it was. After closeHub no member may be touched,
// which is why the background panel is reached through control.
bool YunWonderfulDailog::leaveFor(bool opened)
{
    if (!opened) return false;
    closeHub(); // the hub is gone after this
    control::getme().setBGpanelVisible(true);
    return true;
}

void YunWonderfulDailog::initCurCell(int kind)
{
    switch (kind) {
    case 14:
        wireOnce(GOLD_BTN, [] {
            // The hub is gone once it closes: the call is made from here.
            if (instance) instance->closeHub();
            LuaScript::sendLuaPack("Wonderful_shuaguai_enter", "");
        });
        // Returns before the send below: this kind and 16 merely lead out of the hub and request
        // nothing on opening.
        return;
    case 16: wireOnce(TREASURE_BTN, [this] { leaveFor(treasuredialog::checkOpen()); }); return;
    case 9:
        // The gift bag's action has no %r, so the row stays empty and the text goes out as "9,1".
        wireOnce(BAG_BTN, [this] { send(kinds().at(9).action, ""); });
        for (int id : {BAG_GOT, BAG_CANT})
            if (auto l = getLabel(id)) yunhub::outline(*l);
        break;
    case 15: openShop(); break;
    // The page is prepared before the opening text is sent, because onWheelPage writes the prizes
    // into the slots that openWheel creates.
    case 17: openWheel(); break;
    default: break;
    }
    auto it = kinds().find(kind);
    if (it != kinds().end()) send(it->second.open, "");
}

void YunWonderfulDailog::onKindMsg(int sub, const award::Fields& f)
{
    // The shop keeps its definitions in s_shopData, and a bet's reply carries a result in its
    // fields, so neither goes into the shared cache.
    if (sub != 15 && sub != 18) setActData(f, s_actDatas);
    switch (sub) {
    case 3: onRankRows(f); break;
    case 7: onTradeRows(7, f); break;
    case 9: onGiftBag(f); break;
    case 11: onTradeRows(11, f); break;
    case 15:
        shop_.onReply(f, s_shopData,
                      [this](YunMysteryShopCell& c) {
                          // The red dots follow a purchase that went out.
                          if (call("Wonderful_huodong_shengmishangdian", "15," + std::to_string(c.getKey()))) callRedDots();
                      },
                      true);
        break;
    case 17: onWheelPage(f); break;
    case 18: onBet(f); break;
    // Takes the replies that fill the plain gift list: sub-commands 1, 2, 12, 19, 20 and 21.
    default: onGiftRows(f); break;
    }
}

// ---------------------------------------------------------------- reward claims

void YunWonderfulDailog::onGiftRows(const award::Fields& f)
{
    // The fields before b hold states and those from b on hold definitions. A reply without
    // definitions still works, as the rows are then built from the cache.
    const size_t b = award::getAwardBegin(f);
    // The cache is read by kind id and not by sub-command, since kinds 2, 3, 5 and 19 all answer
    // under sub-command 2 with lists of their own.
    const std::string kind = currentKind();
    const BdfRow row = currentCell() ? currentCell()->getData() : BdfRow();
    const auto it = kinds().find(currentKindNumber());
    const std::string action = it == kinds().end() ? std::string() : it->second.action;
    YunHubCell::Handler handler;
    // The action is captured by copy because the cells keep the handler after this method returns.
    // A kind without an action leaves the handler empty.
    if (!action.empty()) handler = [this, action](YunHubCell& c) { send(action, rowOf(c)); };
    const std::string format = rowLabelFormat(row);
    gifts_.show(getTouchSheet(GIFT_SHEET).get(), getComponent(GIFT_TEMPLATE), GIFT_TBL, s_actDatas.get(kind), row, kind,
                GIFT_PITCH, [&](YunActGiftCell& c, const std::string& def, int index) { c.setInfo(def, index, handler, format); });
    // States start at field 2: with b = 5, fields 2, 3 and 4 go to rows 0, 1 and 2. Surplus states
    // are ignored, and a field that is no number becomes -1.
    for (size_t j = 2; j < b && j - 2 < gifts_.rows.size(); ++j) gifts_.rows[j - 2]->setState(award::intOr(f[j], -1));
}

void YunWonderfulDailog::onRankRows(const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    const std::string kind = currentKind();
    const BdfRow row = currentCell() ? currentCell()->getData() : BdfRow();
    // The action of kind 4 serves all rank kinds, as their texts are the same and send puts in the
    // current kind: row 2 of kind 8 sends "3,2,8".
    auto handler = [this](YunHubCell& c) { send(kinds().at(4).action, rowOf(c)); };
    ranks_.show(getTouchSheet(RANK_SHEET).get(), getComponent(RANK_TEMPLATE), RANK_TBL, s_actDatas.get(kind), row, kind,
                RANK_PITCH, [&](YunActRankCell& c, const std::string& def, int) { c.setInfo(def, handler); });
    // Rank states start at field 3, one later than gift states, and are handed over as text, not
    // as a number.
    for (size_t j = 3; j < b && j - 3 < ranks_.rows.size(); ++j) ranks_.rows[j - 3]->setState(f[j]);
}

void YunWonderfulDailog::onGiftBag(const award::Fields& f)
{
    // Filled at the first reply that finds definitions: a reply of states
    // only before any definitions does not use up the fill.
    const auto defs = s_actDatas.get(currentKind());
    if (!bagFilled_ && !defs.empty()) {
        bagFilled_ = true;
        clearBag();
        // Set again because clearBag has just reset it; otherwise the next reply would build the
        // slots anew.
        bagFilled_ = true;
        if (auto panel = getPanel(BAG_AWARDS)) {
            size_t n = 0;
            award::forEachPart(defs[0], '-', [&](std::string_view p) {
                // An empty part takes up no place, since n advances only for slots that are made:
                // with parts A, empty, B the slots stand at 0 and 101.
                if (p.empty()) return;
                auto slot = award::makeSlot(award::AwardItem::parse(p));
                slot->setPosition(float(n++) * BAG_PITCH, 0);
                panel->addChild(slot);
                bagItems_.push_back(slot);
            });
        }
    }
    // At most one of the three widgets shows: 0 the button, 1 BAG_CANT, 2 BAG_GOT. A reply without
    // a state gives -1 and hides them all.
    const int state = f.size() > 1 ? award::intOr(f[1], -1) : -1;
    if (auto c = getComponent(BAG_BTN)) c->setVisible(state == 0);
    if (auto c = getComponent(BAG_CANT)) c->setVisible(state == 1);
    if (auto c = getComponent(BAG_GOT)) c->setVisible(state == 2);
}

void YunWonderfulDailog::clearBag()
{
    for (auto& s : bagItems_) s->removeFromParent(true);
    bagItems_.clear();
    // Lets the next reply fill the bag again from the cached definitions.
    bagFilled_ = false;
}

// ---------------------------------------------------------------- purchases and exchanges

void YunWonderfulDailog::clearTradeRows()
{
    // Kinds 7 and 11 share this one list of rows. Setting tradeKind_ to 0 matches neither, so the
    // next trade reply rebuilds.
    for (auto& r : tradeRows_) r->removeFromParent(true);
    tradeRows_.clear();
    tradeKind_ = 0;
}

void YunWonderfulDailog::onTradeRows(int kind, const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    // Rows are rebuilt when the reply brings definitions, when they belong to the other kind or
    // when there are none. A reply of states alone, such as after a purchase, keeps the cells and
    // updates them below.
    if (b < f.size() || tradeKind_ != kind || tradeRows_.empty()) {
        clearTradeRows();
        auto sheet = getTouchSheet(kind == 7 ? RUSH_SHEET : EXCHANGE_SHEET);
        auto tmpl = getComponent(kind == 7 ? RUSH_TEMPLATE : EXCHANGE_TEMPLATE);
        if (sheet) sheet->Clear(true);
        const auto defs = s_actDatas.get(std::to_string(kind));
        tradeKind_ = kind;
        const std::string action = kinds().at(kind).action;
        auto handler = [this, action](YunHubCell& c) { send(action, rowOf(c)); };
        // The last two definitions are not rows: five entries give three rows. The sum on the left
        // matters, because size() - 2 would wrap to a huge unsigned number for a list of none or
        // one.
        for (size_t i = 0; i + 2 < defs.size(); ++i) {
            std::shared_ptr<YunHubCell> cell;
            if (kind == 7) {
                auto c = std::make_shared<YunRushPurchaseCell>(tmpl);
                c->setComTbl(RUSH_TBL);
                // Rows are numbered from 1, as row 0 would produce "7,0", the opening text; the
                // first row sends "7,1".
                c->setInfo(defs[i], int(i) + 1, handler);
                cell = c;
            } else {
                auto c = std::make_shared<YunCollectionWordCell>(tmpl);
                c->setComTbl(EXCHANGE_TBL);
                c->setInfo(defs[i], int(i) + 1, handler);
                cell = c;
            }
            cell->setPosition(0, float(i) * ROW_PITCH);
            cell->setVisible(true);
            if (sheet) sheet->addChild(cell);
            tradeRows_.push_back(cell);
        }
    }
    // Field 1 belongs to row 0, so trade states start one field earlier than gift states.
    for (size_t j = 1; j < b && j - 1 < tradeRows_.size(); ++j) {
        const int state = award::intOr(f[j], -1);
        // The list holds the common base type, so the cast finds out which of the two cells stands
        // here before its state is set.
        if (auto c = std::dynamic_pointer_cast<YunRushPurchaseCell>(tradeRows_[j - 1])) c->setState(state);
        else if (auto e = std::dynamic_pointer_cast<YunCollectionWordCell>(tradeRows_[j - 1])) e->setState(state);
    }
}

void YunWonderfulDailog::openShop()
{
    // Must come before wireOnce, which sets this same flag; in the other order the shop would not
    // be set up.
    if (!wired_[SHOP_REFRESH]) shop_.setUp();
    wireOnce(SHOP_REFRESH, [this] {
        // The refresh has a server function of its own, so it bypasses send, which would use the
        // function of the kind table.
        if (call("Wonderful_shenmishangdian_shuaxin", "15,0")) callRedDots();
    });
}

// ---------------------------------------------------------------- turntable

void YunWonderfulDailog::openWheel()
{
    // Splits the work in two: listeners and fixed texts are set up once, while the prize slots
    // further down are made again whenever clearWheel has removed them.
    if (!wheelSetUp_) {
        wheelSetUp_ = true;
        wheel_ = std::make_unique<Turntable>(getPanel(WHEEL_POINTER), TURNTABLE_SCORES, [this] { onWheelStop(); },
                                             TURNTABLE_PIVOT_X, TURNTABLE_PIVOT_Y);
        if (auto list = getListBox(WHEEL_RECORDS)) {
            list->setTemplateClass<YunRecordCell>(getComponent(WHEEL_RECORD_TEMPLATE));
            list->setRowHeight(RECORD_HEIGHT);
        }
        if (auto b = getButton(WHEEL_TOPUP_BTN))
            b->addActionListener([this](platform::Event&) {
                closeHub(); // the hub is gone after this
                openTopUp();
            });
        if (auto b = getButton(WHEEL_BET_BTN))
            b->addActionListener(
                [this](platform::Event&) {
                    // The server decides; the client keeps a turning wheel from being bet on.
                    if (wheel_ && !wheel_->isRuning()) call("Wonderful_zhuanpan_sys", "18,1");
                },
                BET_COOLDOWN_MS);
        if (auto l = getLabel(WHEEL_TOPUP_TEXT)) l->setHtmlText(bits::text("active", 6));
        if (auto p = getComponent(WHEEL_STILL)) p->setTouchable(false);
        if (auto l = getLabel(WHEEL_RULES_LABEL)) {
            l->setHVAlign("topleft");
            l->setWordWrap(true);
            l->setAutoSize(platform::TextAutoSize::Vertical);
            l->setHtmlText(bits::text("active", 11));
        }
        // The rules lie over the wheel's controls: 规则 shows them, any other
        // tap in the hub puts them away.
        if (auto rules = getComponent(WHEEL_RULES)) rules->setVisible(false);
        if (auto b = getButton(WHEEL_RULES_BTN))
            b->addActionListener([this](platform::Event&) {
                if (auto rules = getComponent(WHEEL_RULES)) rules->setVisible(true);
            });
        hideOnTapsElsewhere(*this, [this] { return getButton(WHEEL_RULES_BTN); }, [this] {
            if (auto rules = getComponent(WHEEL_RULES)) rules->setVisible(false);
        });
        // Every label of the page takes the outline.
        if (auto c = currentCell())
            if (auto page = getComponent(c->getPanelId())) yunhub::outlineLabels(*page);
    }
    if (!sectorSlots_.empty()) return;
    for (int id : SECTOR_PANELS) {
        auto panel = getPanel(id);
        if (!panel) continue;
        auto slot = award::makeSlot({});
        // Brings the slot to a width of 60 whatever the item box measures: an ITEM_WIDTH of 80
        // would give a scale of 0.75.
        slot->setScale(60.0f / float(itembox::ITEM_WIDTH));
        panel->addChild(slot);
        sectorSlots_.push_back(slot);
    }
}

void YunWonderfulDailog::onWheelPage(const award::Fields& f)
{
    // Reads a missing field as an empty string, so a short reply does not run past the end.
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    const size_t b = award::getAwardBegin(f);
    if (b < f.size()) {
        // Part i goes to slot i: an empty part leaves its slot as it is.
        const auto defs = s_actDatas.get(currentKind());
        size_t k = 0;
        if (!defs.empty())
            award::forEachPart(defs[0], '-', [&](std::string_view piece) {
                const size_t i = k++;
                if (piece.empty() || i >= sectorSlots_.size()) return;
                const auto a = award::AwardItem::parse(piece);
                // A negative binding is raised to 0 before the cast, since -1 would turn into
                // 4294967295.
                sectorSlots_[i]->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
            });
    }
    // Group 0 shows the top-up part and 1 the bet part; a missing or unreadable field gives -1 and
    // hides both.
    const int group = award::intOr(field(5), -1);
    if (auto p = getComponent(WHEEL_TOPUP_GROUP)) p->setVisible(group == 0);
    if (auto p = getComponent(WHEEL_BET_GROUP)) p->setVisible(group == 1);
    if (auto l = getLabel(WHEEL_COUNT)) l->setText(field(2));
    if (auto l = getLabel(WHEEL_TEXT)) l->setHtmlText(client::sprintf(bits::text("active", 7), field(3), field(4)));
    // The reply brings the whole list of records, so the old lines go first or they would appear
    // twice.
    if (auto list = getListBox(WHEEL_RECORDS)) list->Clear(true);
    // Records run from field 6 up to the definitions. Each is name=item=count, so "A=7=2" gives
    // two of item 7 to A; one with fewer than three parts is skipped.
    for (size_t i = 6; i < b && i < f.size(); ++i) {
        const auto p = award::cut(f[i], '=');
        if (f[i].empty() || p.size() < 3) continue;
        const int id = award::intOr(p[1]);
        if (!mydb_gamecfg::mydb_item_base_map_get(id)) continue; // an item the tables lack is not shown
        addRecord(YunFestivalDialog::recordLine(std::string(p[0]), id, award::intOr(p[2])));
    }
}

void YunWonderfulDailog::onBet(const award::Fields& f)
{
    if (!wheel_) return;
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    // The count and the two text values sit one field earlier than in the page reply: 1, 2 and 3
    // here against 2, 3 and 4 there.
    if (auto l = getLabel(WHEEL_COUNT)) l->setText(field(1));
    if (auto l = getLabel(WHEEL_TEXT)) l->setHtmlText(client::sprintf(bits::text("active", 7), field(2), field(3)));
    const auto sector = award::int32(field(4));
    // Without a sector the wheel does not turn and no prize is noted, though the count and text
    // above are already up to date.
    if (!sector) return;
    // The prize waits in result_ until the wheel stops, so that the notice does not give it away
    // while the wheel turns.
    result_.arrive(wheel_.get(), *sector, Result{award::intOr(field(5)), award::intOr(field(6))});
}

void YunWonderfulDailog::announce(const Result& r, bool withRecord)
{
    if (!mydb_gamecfg::mydb_item_base_map_get(r.itemId)) return; // an item the tables lack is not shown
    setServerGlobalStringMsg(YunFestivalDialog::winNotice(r.itemId, r.count), 6);
    // clearWheel passes false because the page is being put away; the notice still appears but no
    // line is added to its list.
    if (!withRecord) return;
    addRecord(YunFestivalDialog::recordLine(Game::mainPlayer().m_szName, r.itemId, r.count));
    scrollRecordsToEnd();
}

void YunWonderfulDailog::onWheelStop()
{
    // A stop with no result waiting announces nothing.
    if (const auto r = result_.take()) announce(*r, true);
}

void YunWonderfulDailog::addRecord(const std::string& html)
{
    auto list = getListBox(WHEEL_RECORDS);
    if (!list) return;
    if (auto row = list->AddcomAs<YunRecordCell>()) {
        row->setComTbl(WHEEL_RECORD_LABEL);
        row->setContent(html);
        row->setVisible(true);
    }
}

void YunWonderfulDailog::scrollRecordsToEnd()
{
    // Follows the player's own win only; filling the list from a page reply does not scroll it.
    if (auto list = getListBox(WHEEL_RECORDS)) list->ScrollToEnd(yunhub::kListGlideMs);
}

void YunWonderfulDailog::clearWheel()
{
    // The wheel stops where it is and takes the next bet; a result still
    // waiting is announced now.
    if (wheel_) wheel_->clear();
    if (const auto r = result_.take()) announce(*r, false);
    for (auto& s : sectorSlots_) s->removeFromParent(true);
    // openWheel takes an empty list as its cue to make the slots again.
    sectorSlots_.clear();
}

// ---------------------------------------------------------------- clearing

void YunWonderfulDailog::removeUnusedActByKey(int kind)
{
    switch (kind) {
    case 7:
    case 11:
        // Rows of the other trade kind must survive: if kind 11 has already filled the list,
        // clearing kind 7 afterwards leaves it alone.
        if (tradeKind_ == kind) clearTradeRows();
        break;
    case 9: clearBag(); break;
    case 15: shop_.clear(); break;
    case 17: clearWheel(); break;
    // Gift and rank rows are not dropped here; they stay until the next show or clearAllKinds.
    default: break;
    }
}

void YunWonderfulDailog::clearAllKinds()
{
    gifts_.clear();
    ranks_.clear();
    clearBag();
    clearTradeRows();
    shop_.clear();
    clearWheel();
    // Comes after clearWheel, which still needs the wheel to halt it.
    wheel_.reset();
}

} // namespace client
