// The festival hub's kinds: reward and rank lists, exchanges and shops,
// single rewards, the people purchase and lucky box, the revelry ladder and
// the turntable. Each reads its reply, feeds the hub's cells and sends its
// claim, buy or bet through the hub's call.
#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzProgressBar.h"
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
#include "ui/hud/HudText.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/yunhub/YunFestivalDialog.h"

namespace client {

namespace {

using yunhub::WidgetTable;

// Each pair binds a role name that the cells ask for to the widget's number in the template. The
// two strings after the pairs are the button images that look() uses for a usable and an unusable
// button; claim and rank rows show and hide their widgets instead and never call look().
const WidgetTable GIFT_TBL{{{"label", 78}, {"panel", 79}, {"getBtn", 80}, {"gotLabel", 81}, {"cantLabel", 82}}, "", ""};
const WidgetTable RANK_TBL{
    {{"rank", 98}, {"name", 99}, {"panel", 100}, {"getBtn", 101}, {"gotLabel", 102}, {"cantLabel", 103}}, "", ""};
const WidgetTable EXCHANGE_TBL{{{"consume", 71}, {"awards", 73}, {"getBtn", 74}}, "festival_btn1", "festival_btnGray1"};
const WidgetTable RUSHPURCHASE_TBL{{{"name", 87}, {"money", 91}, {"text", 89}, {"item", 88}, {"buyBtn", 92}},
                                   "festival_btn1", "festival_btnGray1"};
const WidgetTable FESTIVAL_TBL{{{"panel", 210}, {"consume", 211}, {"getBtn", 212}}, "festival_btn", "festival_btnGray"};
const WidgetTable RES_TBL{{{"label", 217}, {"src", 218}, {"det", 219}, {"btn", 220}}, "festival_btn1", "festival_btnGray1"};
const WidgetTable PEO_TBL{{{"des", 185}, {"btn", 186}}, "festival_btn1", "festival_btnGray1"};

// Width of a slot as fillSlots counts it, both to centre a row of slots and to centre a cover over
// a slot.
constexpr float kSlotWidth = 83;

// The result may be empty, so callers test it before reading a name, type or colour.
std::shared_ptr<stItemBase> itemOf(int id) { return mydb_gamecfg::mydb_item_base_map_get(id); }

// An id without an item definition is shown as its number, so a line never ends up with a blank
// name.
std::string itemName(int id)
{
    auto b = itemOf(id);
    return b ? b->name : std::to_string(id);
}

} // namespace

// ---------------------------------------------------------------- shared texts

std::string YunFestivalDialog::recordLine(const std::string& name, int itemId, int count)
{
    // Equipment is written as a coloured name without a count, other items as a count and a plain
    // name; the two cases use different texts with different arguments. An id without a definition
    // takes the second path, where itemName falls back to the number.
    const std::string who = recordName(name);
    auto base = itemOf(itemId);
    if (base && base->type == itemboxContainerPanel::ITEMTYPE_EQUIP)
        return client::sprintf(bits::text("active", 9), who, hud::colourHex(base->namecolor), base->name);
    return client::sprintf(bits::text("active", 8), who, std::to_string(count), itemName(itemId));
}

// Both cases fill the same text, which takes one argument. Equipment gives its bare name; for
// anything else the count is joined in front of the name, so 5 of an item reads as "5" followed
// directly by its name.
std::string YunFestivalDialog::winNotice(int itemId, int count)
{
    auto base = itemOf(itemId);
    if (base && base->type == itemboxContainerPanel::ITEMTYPE_EQUIP) return client::sprintf(bits::text("active", 10), base->name);
    return client::sprintf(bits::text("active", 10), std::to_string(count) + itemName(itemId));
}

// ---------------------------------------------------------------- reward lists

void YunFestivalDialog::outlinePage()
{
    // Works on the page of the tab that is current at the time of the call, so it has to run while
    // that tab is selected. With no current tab or no page it does nothing.
    if (auto c = currentCell())
        if (auto page = getComponent(c->getPanelId())) yunhub::outlineLabels(*page);
}

void YunFestivalDialog::callWith(const std::string& fn, const std::string& args)
{
    // Through the hub's gate like every other call: a second tap before the
    // answer claims nothing twice.
    if (YunHubCell::hubSendOnce(*this, fn, args)) LuaScript::sendLuaPack(fn, args);
}

// Fields from index 2 up to b are the row states, in row order; the definitions come from
// s_actDatas, not from f. The rows are shown first because the states are then written onto them
// by position.
void YunFestivalDialog::onGiftList(const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    const std::string kind = currentKind();
    const BdfRow row = currentCell() ? currentCell()->getData() : BdfRow();
    // A kind that is not a number becomes -1 and matches none of the branches below. The handler
    // then stays empty, and the cell's tapped() returns without sending anything.
    const int k = award::intOr(kind, -1);
    YunHubCell::Handler handler;
    // The index is read from the cell at the moment of the tap, so one handler serves all rows.
    // The cast holds because these handlers are given to row cells.
    auto rowOf = [](YunHubCell& c) { return std::to_string(static_cast<YunHubRowCell&>(c).getIndex()); };
    if (k == 9) handler = [this, rowOf](YunHubCell& c) { call("zaixianhaoli", "5," + rowOf(c)); };
    else if (k == 18 || k == 20 || k == 21 || k == 23)
        handler = [this, rowOf, kind](YunHubCell& c) { callWith("JieRi_Wholepeople", client::sprintf(PEOPLE_FORMAT, rowOf(c), kind)); };
    else if (k == 19) handler = [this, rowOf](YunHubCell& c) { call("JieRi_meirichongzhi", "19," + rowOf(c)); };
    // Worked out once from the tab's row and handed to all its cells, since the wording belongs to
    // the tab and not to a single reward.
    const std::string format = rowLabelFormat(row);
    gifts_.show(getTouchSheet(GIFT_SHEET).get(), getComponent(GIFT_TEMPLATE), GIFT_TBL, s_actDatas.get(kind), row, kind,
                GIFT_PITCH, [&](YunActGiftCell& c, const std::string& def, int index) { c.setInfo(def, index, handler, format); });
    // Field 2 belongs to row 0, field 3 to row 1 and so on. The loop stops at the definitions or
    // at the last row, whichever comes first; an unreadable state is passed on as -1.
    for (size_t j = 2; j < b && j - 2 < gifts_.rows.size(); ++j) gifts_.rows[j - 2]->setState(award::intOr(f[j], -1));
}

// Works like onGiftList, but the states start at field 3 and go to the cell as raw text, because a
// rank row's state also carries the holder's name. The index sent with a claim is the one the cell
// read from its own definition, not its position in the list.
void YunFestivalDialog::onRankList(const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    const std::string kind = currentKind();
    const BdfRow row = currentCell() ? currentCell()->getData() : BdfRow();
    auto handler = [this, kind](YunHubCell& c) {
        callWith("JieRi_Haoli", client::sprintf(RANK_FORMAT, std::to_string(static_cast<YunHubRowCell&>(c).getIndex()), kind));
    };
    ranks_.show(getTouchSheet(RANK_SHEET).get(), getComponent(RANK_TEMPLATE), RANK_TBL, s_actDatas.get(kind), row, kind,
                RANK_PITCH, [&](YunActRankCell& c, const std::string& def, int) { c.setInfo(def, handler); });
    // Field 3 belongs to row 0; rows beyond the states that came keep what they showed before.
    for (size_t j = 3; j < b && j - 3 < ranks_.rows.size(); ++j) ranks_.rows[j - 3]->setState(f[j]);
}

// ---------------------------------------------------------------- exchange and shop lists

void YunFestivalDialog::setUpGiftList()
{
    // Prepares the list to make YunFestivalGiftCell rows itself. This has to be done before
    // buildTradeRows asks the list for rows of kind 17.
    auto list = getListBox(FGIFT_SHEET);
    if (!list) return;
    VzListBox::RowClass rows;
    rows.withTemplate = [this](const std::shared_ptr<VzComponent>& t) -> std::shared_ptr<VzComponent> {
        auto c = std::make_shared<YunFestivalGiftCell>(t);
        // The tap handler is set along with the widget table because the list creates the row
        // before its definition is known. The index is read at the tap, by which time setInfo has
        // stored it.
        c->setComTbl(FESTIVAL_TBL, [this](YunHubCell& h) {
            call("jieirhaoli_dakai", "17," + std::to_string(static_cast<YunHubRowCell&>(h).getIndex()));
        });
        return c;
    };
    // Tells the list which of its children are rows of this class.
    rows.isInstance = [](const VzComponent& k) { return dynamic_cast<const YunFestivalGiftCell*>(&k) != nullptr; };
    list->setTemplateClass(std::move(rows), getComponent(FGIFT_TEMPLATE));
    list->setRowHeight(FGIFT_ROW_HEIGHT);
    list->setCross(false);
    // The cover must not take touches, or it would catch taps meant for what lies beneath it.
    if (auto p = getComponent(FGIFT_COVER)) p->setTouchable(false);
}

// Passing 0 asks for the kind of the current tab. The lookup uses find, so asking about a kind
// never creates an entry for it, and a kind without rows yields a shared empty vector whose
// reference stays valid.
const std::vector<std::shared_ptr<YunHubCell>>& YunFestivalDialog::tradeRows(int kind) const
{
    static const std::vector<std::shared_ptr<YunHubCell>> none;
    auto it = tradeRows_.find(kind ? kind : currentKindNumber());
    return it == tradeRows_.end() ? none : it->second;
}

// After this call tradeRows(kind) is empty, which is what makes onTradeList build the rows again
// at the next reply.
void YunFestivalDialog::clearTradeRows(int kind)
{
    // The festival gift rows are the list's: the list lets them go.
    if (kind == 17)
        if (auto list = getListBox(FGIFT_SHEET)) list->Clear(true);
    auto it = tradeRows_.find(kind);
    if (it == tradeRows_.end()) return;
    // Rows already disposed, for example along with their sheet or list, are passed over so that
    // they are not taken down twice.
    for (auto& r : it->second)
        if (!r->isDisposed()) r->removeFromParent(true);
    tradeRows_.erase(it);
}

// Builds the rows when the reply brings definitions or when there are none yet, then writes the
// states. A reply with states alone therefore keeps the existing rows, or builds them from the
// stored definitions if they were cleared.
void YunFestivalDialog::onTradeList(int kind, const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    // b is where the definitions begin, so b below f.size() means that this reply carries some.
    if (b < f.size() || tradeRows(kind).empty()) buildTradeRows(kind);
    // Taken only after the build: buildTradeRows erases the map entry and makes a new one, so a
    // reference from before it would dangle.
    const auto& rows = tradeRows(kind);
    if (kind == 30) {
        // Matched by the index each state names.
        for (size_t j = 1; j < b; ++j) {
            // A field such as "3-1" gives state 1 to the row whose definition starts with "3". The
            // index is compared as text, so "03" would not match "3". A field without a second
            // part counts as state 0.
            const auto parts = award::cut(f[j], '-');
            const int state = parts.size() > 1 ? award::intOr(parts[1], 0) : 0;
            for (auto& r : rows)
                if (auto c = std::dynamic_pointer_cast<YunResExchangeCell>(r); c && c->getIndex() == parts[0]) c->setState(state);
        }
        return;
    }
    // The other kinds match by position: field 1 goes to row 0, field 2 to row 1.
    for (size_t j = 1; j < b && j - 1 < rows.size(); ++j) {
        const int state = award::intOr(f[j], -1);
        auto& r = rows[j - 1];
        // One loop serves three cell classes, so the cast picks the setState to call. The same
        // number can mean different things to them; an exchange row, for one, is usable at 1.
        if (auto c = std::dynamic_pointer_cast<YunCollectionWordCell>(r)) c->setState(state);
        else if (auto c2 = std::dynamic_pointer_cast<YunRushPurchaseCell>(r)) c2->setState(state);
        else if (auto c3 = std::dynamic_pointer_cast<YunFestivalGiftCell>(r)) c3->setState(state);
    }
}

// Throws away the old rows of this kind and makes new ones from the stored definitions. Kind 17
// gets its rows from a list box; kinds 5, 10 and 30 create cells and place them on a touch sheet
// by hand.
void YunFestivalDialog::buildTradeRows(int kind)
{
    clearTradeRows(kind);
    const auto defs = s_actDatas.get(std::to_string(kind));
    // Leaves before the map entry is created, so the kind still counts as having no rows and the
    // next reply tries again.
    if (defs.empty()) return;
    auto& rows = tradeRows_[kind];
    // The last fields are not rows: two of them for kinds 5 and 10, one for the others. Seven
    // fields make 5 rows for kind 5 and 6 rows for kind 30.
    const size_t tail = kind == 5 || kind == 10 ? 2 : 1;
    // The sizes are unsigned, so the comparison keeps a short definition list from wrapping round
    // to a huge row count.
    const size_t n = defs.size() > tail ? defs.size() - tail : 0;
    const int sheetId = kind == 5 ? EXCHANGE_SHEET : kind == 10 ? RUSH_SHEET : kind == 17 ? FGIFT_SHEET : RES_SHEET;
    const int tmplId = kind == 5 ? EXCHANGE_TEMPLATE : kind == 10 ? RUSH_TEMPLATE : kind == 17 ? FGIFT_TEMPLATE : RES_TEMPLATE;
    auto sheet = getTouchSheet(sheetId);
    auto tmpl = getComponent(tmplId);
    // Clears whatever else is still on the sheet. Kind 17 is left out because clearTradeRows has
    // already emptied its list.
    if (sheet && kind != 17) sheet->Clear(true);
    // For these two kinds the field left out of the rows is the description shown on the page.
    if (kind == 17 || kind == 30)
        if (auto l = getLabel(kind == 17 ? FGIFT_DES : RES_DES)) l->setHtmlText(defs.back());
    if (kind == 17) {
        // One list row per definition, from the list's row class.
        auto list = getListBox(FGIFT_SHEET);
        // The map entry exists by now but holds no rows, so a later reply builds again once the
        // list is there.
        if (!list) return;
        for (size_t i = 0; i < n; ++i) {
            // The row comes out of the row class set in setUpGiftList, with its widget table and
            // handler in place; only the definition is still to be given.
            auto c = list->AddcomAs<YunFestivalGiftCell>();
            if (!c) continue;
            c->setInfo(defs[i]);
            c->setVisible(true); // a row shows once it holds its definition
            rows.push_back(c);
        }
        list->refresh();
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<YunHubCell> cell;
        const std::string& def = defs[i];
        // Rows are numbered from 1, and this number is what a tap sends. The first exchange row
        // sends "4,1".
        const int index = int(i) + 1;
        if (kind == 5) {
            auto c = std::make_shared<YunCollectionWordCell>(tmpl);
            c->setComTbl(EXCHANGE_TBL);
            c->setInfo(def, index, [this](YunHubCell& h) {
                call("duihuan_system", "4," + std::to_string(static_cast<YunHubRowCell&>(h).getIndex()));
            });
            // One column: each row starts a cell height and a gap below the one before.
            c->setPosition(0, float(i) * (CELL_HEIGHT + CELL_GAP));
            cell = c;
        } else if (kind == 10) {
            auto c = std::make_shared<YunRushPurchaseCell>(tmpl);
            c->setComTbl(RUSHPURCHASE_TBL);
            c->setInfo(def, index, [this](YunHubCell& h) {
                call("xianshiqianggou", "7," + std::to_string(static_cast<YunHubRowCell&>(h).getIndex()));
            });
            c->setPosition(0, float(i) * (CELL_HEIGHT + CELL_GAP));
            cell = c;
        } else {
            auto c = std::make_shared<YunResExchangeCell>(tmpl);
            c->setComTbl(RES_TBL);
            // A tap here sends nothing yet; it opens a question, and the request goes out once the
            // player agrees.
            c->setInfo(def, [this](YunHubCell& h) { confirmResExchange(static_cast<YunResExchangeCell&>(h)); });
            const float w = tmpl ? tmpl->width() : 0, h = tmpl ? tmpl->height() : 0;
            c->setPosition(float(i % 2) * (w + RESCELL_GAP_H), float(i / 2) * (h + RESCELL_GAP_V));
            cell = c;
        }
        cell->setVisible(true);
        // Without a sheet the cells are still kept in rows, so states can be set on them although
        // they are not displayed.
        if (sheet) sheet->addChild(cell);
        rows.push_back(cell);
    }
}

// Takes both items from the cell's stored definition, whose third part is the item given and whose
// fourth is the item received. A missing part is parsed as empty text.
void YunFestivalDialog::confirmResExchange(YunResExchangeCell& c)
{
    const auto parts = award::cut(c.getInfo(), '-');
    const auto src = award::AwardItem::parse(parts.size() > 2 ? parts[2] : std::string_view());
    const auto det = award::AwardItem::parse(parts.size() > 3 ? parts[3] : std::string_view());
    auto colour = [](int id) {
        auto b = itemOf(id);
        // An item without a definition is written in white.
        return hud::colourHex(b ? b->namecolor : 0xFFFFFF);
    };
    const std::string text = client::sprintf(bits::text("active", 19), std::to_string(src.count), colour(src.id),
                                             itemName(src.id), std::to_string(det.count), colour(det.id), itemName(det.id));
    // Copied out as text because the player may answer after the cell has been rebuilt or removed;
    // the callback must not hold a reference to it.
    const std::string index = c.getIndex();
    // The question can outlast the hub. The callback holds just a weak mark of the hub's life and
    // tests it before it touches this.
    std::weak_ptr<bool> alive = aliveFlag();
    alertdialogmanager::setAlertDialog(
        this, text, bits::text("system", 8),
        [this, alive, index] {
            if (alive.lock()) call("JieRi_cailiaoduihuan", "30," + index);
        },
        bits::text("system", 9), [] {});
}

// ---------------------------------------------------------------- mystery shop

void YunFestivalDialog::openShop()
{
    // The refresh button's wired flag also tells whether the shop has been set up, so it is read
    // before wireOnce deals with that same button.
    if (!wired_[SHOP_REFRESH]) shop_.setUp();
    wireOnce(SHOP_REFRESH, [this] { call("JieRi_shenmishangdian_shuaxin", "27,0"); });
    // Sent at each opening, not just the first, so the goods shown are asked for anew.
    call("JieRi_huodong_shengmishangdian", "27,0");
}

bool YunFestivalDialog::shopCountdownRunning() const { return shop_.countdownRunning(); }

// ---------------------------------------------------------------- single rewards

void YunFestivalDialog::clearKindSlots(int kind)
{
    // Each kind's slots are its own: kinds 3 and 4 both stay filled while
    // the player moves between them.
    auto it = kindSlots_.find(kind);
    // A kind that was never filled has no entry, which makes the call harmless before the first
    // fill.
    if (it == kindSlots_.end()) return;
    // Slots and covers are separate children of the panel, so both lists have to be taken down.
    for (auto& s : it->second.slots) s->removeFromParent(true);
    for (auto& c : it->second.covers) c->removeFromParent(true);
    kindSlots_.erase(it);
}

// Like tradeRows, looks up without creating an entry and falls back to a shared empty vector.
const std::vector<std::shared_ptr<itembox>>& YunFestivalDialog::kindSlots(int kind) const
{
    static const std::vector<std::shared_ptr<itembox>> none;
    auto it = kindSlots_.find(kind);
    return it == kindSlots_.end() ? none : it->second.slots;
}

// Lays out the items of one "-"-separated text in a single row. pitch is the distance from one
// slot's left edge to the next, while gap is used only for the total width when centring, so for a
// centred row pitch must equal the slot width plus gap: the charge row passes 115 and 32, and 83 +
// 32 = 115.
void YunFestivalDialog::fillSlots(int kind, int panelId, std::string_view items, float pitch, float gap, bool centre, bool covers)
{
    // The kind's old slots go first, even if the panel turns out to be missing.
    clearKindSlots(kind);
    auto panel = getPanel(panelId);
    if (!panel) return;
    // Also removes children that kindSlots_ does not track, so the new row does not lie on top of
    // them.
    yunhub::emptyPanel(*panel);
    KindSlots& mine = kindSlots_[kind];
    const auto parts = award::cut(items, '-');
    size_t n = 0;
    for (auto p : parts) {
        // An empty piece takes no place: n grows only for slots really added, so the row has no
        // holes.
        if (p.empty()) continue;
        auto slot = award::makeSlot(award::AwardItem::parse(p));
        slot->setPosition(float(n) * pitch, 0);
        panel->addChild(slot);
        mine.slots.push_back(slot);
        if (covers) {
            auto cover = std::make_shared<VzPanel>();
            cover->setSize(107, 107);
            cover->setBgImage("festival_itemCover1", "1");
            // The cover lies over the slot and would otherwise take the taps meant for the item.
            cover->setTouchable(false);
            // The cover is wider than the slot, so the offset is negative: (83 - 107) / 2 = -12,
            // which lets it stand out 12 on each side.
            cover->setPosition(float(n) * pitch + (kSlotWidth - 107) / 2, (kSlotWidth - 107) / 2);
            panel->addChild(cover);
            mine.covers.push_back(cover);
        }
        ++n;
    }
    if (centre && n > 0) {
        // Three slots with a gap of 32 give 3 * 83 + 2 * 32 = 313. The test for n > 0 above keeps
        // n - 1 from wrapping.
        const float w = float(n) * kSlotWidth + float(n - 1) * gap;
        panel->setWidth(w);
        // Centres across the parent's width and leaves y alone. A parent that is absent or not a
        // VzComponent leaves the panel where it is.
        if (auto* p = dynamic_cast<VzComponent*>(panel->parent())) panel->setPosition((p->width() - w) / 2, panel->y());
    }
}

void YunFestivalDialog::onGiftBag(const award::Fields& f)
{
    // Filled at the first reply that finds definitions (a reopened hub whose
    // reply carries states only fills from the cache).
    const auto defs = s_actDatas.get("3");
    // The flag is set only once definitions were found, so a reply that arrives before them does
    // not use up the one filling.
    if (!bagFilled_ && !defs.empty()) {
        bagFilled_ = true;
        fillSlots(3, BAG_AWARDS, defs[0], 101, 18, false, false);
    }
    // A reply without a readable state counts as 0 and shows the button.
    const int state = f.size() > 1 ? award::intOr(f[1], 0) : 0;
    // The states 0, 1 and 2 each show one of the three widgets; any other value hides all of them.
    if (auto b = getComponent(BAG_BTN)) b->setVisible(state == 0);
    if (auto l = getComponent(BAG_CANT)) l->setVisible(state == 1);
    if (auto l = getComponent(BAG_GOT)) l->setVisible(state == 2);
}

// Fills the slots once, like onGiftBag, but shows its state on one button through look and caption
// instead of switching between widgets.
void YunFestivalDialog::onCharge(const award::Fields& f)
{
    const auto defs = s_actDatas.get("4");
    if (!chargeFilled_ && !defs.empty()) {
        chargeFilled_ = true;
        fillSlots(4, CHARGE_AWARDS, defs[0], 115, 32, true, true);
    }
    // A missing or unreadable state counts as claimable.
    chargeState_ = f.size() > 1 ? award::intOr(f[1], GIFT_CAN) : GIFT_CAN;
    if (auto b = getButton(CHARGE_BTN)) {
        // Only a claimed reward greys the button. In the remaining state it stays tappable and
        // carries a caption of its own.
        const bool usable = chargeState_ != GIFT_GOT;
        yunhub::buttonLook(*b, usable, "festival_btn2", "festival_btnGray2");
        b->setText(bits::text("btnText", chargeState_ == GIFT_CAN ? 0 : chargeState_ == GIFT_GOT ? 1 : 6));
    }
}

// Hands over the whole definition store and the key, where the ladder below is given just its own
// definitions.
void YunFestivalDialog::onSiege(const award::Fields& f) { siege_.onReply(*this, f, s_actDatas, "12"); }

// ---------------------------------------------------------------- people purchase

void YunFestivalDialog::openPeople()
{
    // The one-time wiring is kept apart from the item slot: clearPeople drops the slot but leaves
    // this flag set, so a reopened page gets a new slot without a second round of wiring.
    if (!peopleSetUp_) {
        peopleSetUp_ = true;
        outlinePage();
        wireOnce(PEO_BUY, [this] { call("Whole_qianggou_buy", "15"); });
    }
    if (!peoSlot_)
        if (auto p = getPanel(PEO_ITEM)) {
            peoSlot_ = award::makeSlot({});
            p->addChild(peoSlot_);
        }
    // The goal cells send this same call with their own index in place of the 0.
    call("Whole_qianggou_dakai", "15,0");
}

// Reads the fields in fixed places: 1 is the buy state, 2 the count, 3 the item, 4 to 6 three
// lines of text, then the goal states from PEO_STATE_START up to b, and the definitions after
// that.
void YunFestivalDialog::onPeople(const award::Fields& f)
{
    const size_t b = award::getAwardBegin(f);
    if (auto l = getLabel(PEO_COUNT)) l->setText(client::sprintf(bits::text("active", 14), f.size() > 2 ? f[2] : std::string()));
    // The button is usable at state 0 alone; a missing or unreadable state leaves it grey.
    if (auto btn = getButton(PEO_BUY))
        yunhub::buttonLook(*btn, f.size() > 1 && award::intOr(f[1], 1) == 0, "festival_btn2", "festival_btnGray2");
    if (peoSlot_ && f.size() > 3) {
        const auto a = award::AwardItem::parse(f[3]);
        // The last argument is unsigned, so a negative binding is raised to 0 first; -1 would
        // otherwise turn into 4294967295.
        peoSlot_->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
    }
    for (int i = 0; i < 3; ++i)
        if (auto l = getLabel(PEO_TEXT1 + i)) l->setText(f.size() > size_t(4 + i) ? f[size_t(4 + i)] : std::string());
    // One cell per state field. The comparison guards the unsigned subtraction when a reply ends
    // before the states.
    const size_t needed = b > size_t(PEO_STATE_START) ? b - PEO_STATE_START : 0;
    // The x positions of the goal cells come from a game text, separated by commas, so the layout
    // can change without touching this code.
    const auto xs = bits::cut(bits::text("active", 15), ',');
    auto panel = getPanel(PEO_GOALS);
    // Cells are added until there are enough and are never taken away here; surplus ones are
    // hidden further down.
    while (goalCells_.size() < needed) {
        auto c = std::make_shared<YunPeoPurchaseCell>(getComponent(PEO_TEMPLATE));
        c->setComTbl(PEO_TBL, [this](YunHubCell& h) {
            call("Whole_qianggou_dakai", "15," + std::to_string(static_cast<YunHubRowCell&>(h).getIndex()));
        });
        const size_t i = goalCells_.size();
        // i is the number of cells before this one is added, hence its own position in the row.
        // Cells beyond the listed positions land at x 0.
        c->setPosition(i < xs.size() ? float(bits::leadingInt(xs[i])) : 0, 0);
        if (panel) panel->addChild(c);
        goalCells_.push_back(c);
    }
    const auto defs = s_actDatas.get("15");
    // Definitions are applied when the reply brings some, or from the store when the cells have
    // not been filled yet, as after clearPeople.
    if (b < f.size() || !goalsFilled_) {
        // All cells are hidden first so that one without a definition does not stay visible with
        // an old goal.
        for (auto& c : goalCells_) c->setVisible(false);
        for (size_t i = 0; i < defs.size() && i < goalCells_.size(); ++i) {
            goalCells_[i]->setInfo(defs[i]);
            goalCells_[i]->setVisible(true);
        }
        // Stays false when the store had nothing, so that the next reply tries again.
        if (!defs.empty()) goalsFilled_ = true;
    }
    for (size_t j = PEO_STATE_START; j < b && j - PEO_STATE_START < goalCells_.size(); ++j)
        goalCells_[j - PEO_STATE_START]->setState(award::intOr(f[j], 1));
}

// Drops the slot and the goal cells but keeps peopleSetUp_, because the buy button is still wired.
// Clearing goalsFilled_ makes the next reply fill the new cells even if it carries states only.
void YunFestivalDialog::clearPeople()
{
    if (peoSlot_) peoSlot_->removeFromParent(true);
    peoSlot_.reset();
    for (auto& c : goalCells_) c->removeFromParent(true);
    goalCells_.clear();
    goalsFilled_ = false;
}

// ---------------------------------------------------------------- lucky box

void YunFestivalDialog::openLucky()
{
    if (!luckySetUp_) {
        luckySetUp_ = true;
        outlinePage();
        for (int id : {LUCKY_BTN1, LUCKY_BTN2}) {
            auto b = getButton(id);
            if (!b) continue;
            // The button owns this listener, so holding the button strongly inside it would keep
            // both alive for good.
            std::weak_ptr<VzButton> weak = b;
            b->addActionListener([this, weak](platform::Event&) {
                auto btn = weak.lock();
                // Until onLucky has stored a key the cast gives null and the tap sends nothing.
                // The stored value has to be exactly a std::string, as any_cast does not convert.
                const auto* key = btn ? std::any_cast<std::string>(&btn->getExtendData()) : nullptr;
                if (key) call("JieRi_LuckyBox_dakai", "16," + *key);
            });
        }
        if (auto list = getListBox(LUCKY_RECORDS)) {
            list->setTemplateClass<YunRecordCell>(getComponent(LUCKY_RECORD_TEMPLATE));
            list->setRowHeight(30);
            list->setCross(false);
        }
    }
    // Tested outside the one-time setup so that a missing slot is made again at a later opening.
    if (!luckySlot_)
        if (auto p = getPanel(LUCKY_ITEM)) {
            luckySlot_ = award::makeSlot({});
            p->addChild(luckySlot_);
        }
    call("JieRi_LuckyBox_dakai", "16,0");
}

// The label number is given before the text, since the row needs it to know where its content
// goes, and the row is shown last, once it is filled.
void YunFestivalDialog::addRecord(int listId, int labelId, const std::string& html)
{
    auto list = getListBox(listId);
    if (!list) return;
    if (auto row = list->AddcomAs<YunRecordCell>()) {
        row->setComTbl(labelId);
        row->setContent(html);
        row->setVisible(true);
    }
}

void YunFestivalDialog::scrollRecordsToEnd(int listId)
{
    if (auto list = getListBox(listId)) list->ScrollToEnd(yunhub::kListGlideMs);
}

// Handles two layouts under one name. With "0" in field 1 the reply describes the whole page and
// the list is rebuilt; otherwise it is the result of a draw, whose items are added to the list as
// the player's own.
void YunFestivalDialog::onLucky(const award::Fields& f)
{
    if (f.size() < 2) return;
    auto record = [this](std::string_view text) {
        // A record reads name, item id and count with "=" between them; "Ann=12=3" names three of
        // item 12. Shorter ones are dropped.
        const auto p = award::cut(text, '=');
        if (p.size() < 3) return;
        addRecord(LUCKY_RECORDS, LUCKY_RECORD_LABEL,
                  client::sprintf(bits::text("active", 16), recordName(std::string(p[0])), itemName(award::intOr(p[1])),
                                  std::string(p[2])));
    };
    if (f[1] == "0") {
        for (int n = 0; n < 2; ++n) {
            // An option is key, state, label text and caption, joined by "-". Both arms are string
            // views, so the pieces point into f and not into a temporary string that is already
            // gone.
            const auto opt = award::cut(f.size() > size_t(2 + n) ? std::string_view(f[size_t(2 + n)]) : std::string_view(), '-');
            if (auto b = getButton(n == 0 ? LUCKY_BTN1 : LUCKY_BTN2)) {
                // Stored as a std::string because the tap listener casts to exactly that type; a
                // string_view here would make its cast fail.
                b->setExtendData(std::string(opt[0]));
                b->setText(opt.size() > 3 ? std::string(opt[3]) : std::string());
                // State 0 makes the button usable; a missing or unreadable state greys it.
                yunhub::buttonLook(*b, opt.size() > 1 && award::intOr(opt[1], 1) == 0, "festival_btn", "festival_btnGray");
            }
            if (auto l = getLabel(n == 0 ? LUCKY_LABEL1 : LUCKY_LABEL2))
                l->setText(client::sprintf(bits::text("active", 14), opt.size() > 2 ? std::string(opt[2]) : std::string()));
        }
        if (auto l = getLabel(LUCKY_INFO)) l->setText(f.size() > 4 ? f[4] : std::string());
        if (luckySlot_ && f.size() > 5) {
            const auto a = award::AwardItem::parse(f[5]);
            luckySlot_->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
        }
        // The reply brings the full list of records, so the old rows go first or they would appear
        // twice.
        if (auto list = getListBox(LUCKY_RECORDS)) list->Clear(true);
        for (size_t i = 6; i < f.size(); ++i)
            if (!f[i].empty()) record(f[i]);
        return;
    }
    if (auto l = getLabel(LUCKY_INFO)) l->setText(f.size() > 2 ? f[2] : std::string());
    // Draw results carry no name, so the player's own is put in front to give the three parts that
    // record expects: "12=3" becomes the name followed by "=12=3".
    const std::string me = Game::mainPlayer().m_szName;
    for (size_t i = 3; i < f.size(); ++i) {
        const auto p = award::cut(f[i], '=');
        if (p.size() < 2) continue;
        record(me + "=" + std::string(p[0]) + "=" + std::string(p[1]));
    }
    // The new rows are at the bottom, so the list glides down to show them.
    scrollRecordsToEnd(LUCKY_RECORDS);
}

// ---------------------------------------------------------------- revelry ladder

void YunFestivalDialog::openRevelry()
{
    // Read before open(), which does the wiring; afterwards the answer would no longer tell a
    // first opening from a later one.
    const bool first = !ladder_.wired();
    ladder_.open(*this, [this] { treasureLink(); }, [this] { exchangeLink(); });
    if (first) outlinePage(); // the links and the score take the usual outline
    call("JieRi_xunbao_dakai", "11,0");
}

void YunFestivalDialog::onRevelry(const award::Fields& f)
{
    // The ladder calls back with the step that was tapped: step 3 sends "11,3", while "11,0" is
    // the opening request.
    ladder_.onReply(*this, f, s_actDatas.get("11"), [this](int step) { call("JieRi_xunbao_dakai", "11," + std::to_string(step)); });
}

// ---------------------------------------------------------------- turntable

void YunFestivalDialog::openWheel()
{
    // Everything in this block adds listeners or templates and must run once. The sector slots
    // below have a test of their own.
    if (!wheelSetUp_) {
        wheelSetUp_ = true;
        // The win is announced from the stop callback and not when the reply arrives, so the
        // result is not given away while the wheel still turns.
        wheel_ = std::make_unique<Turntable>(getPanel(WHEEL_POINTER), TURNTABLE_SCORES, [this] { onWheelStop(); },
                                             TURNTABLE_PIVOT_X, TURNTABLE_PIVOT_Y);
        if (auto b = getButton(WHEEL_BET_BTN)) b->addActionListener([this](platform::Event&) { bet(); }, int(BET_COOLDOWN_MS));
        if (auto b = getButton(WHEEL_CHARGE))
            b->addActionListener([this](platform::Event&) {
                closeHub(); // the hub is gone after this
                openTopUp();
            });
        if (auto list = getListBox(WHEEL_RECORDS)) {
            list->setTemplateClass<YunRecordCell>(getComponent(WHEEL_RECORD_TEMPLATE));
            list->setRowHeight(30);
        }
        if (auto l = getLabel(WHEEL_NOTE)) l->setHtmlText(bits::text("active", 6));
        if (auto p = getComponent(WHEEL_DECOR)) p->setTouchable(false);
        if (auto l = getLabel(WHEEL_RULES)) {
            // Wrapping together with vertical sizing lets the label keep its width and grow
            // downwards with the length of the rules.
            l->setHVAlign("topleft");
            l->setWordWrap(true);
            l->setAutoSize(platform::TextAutoSize::Vertical);
            l->setHtmlText(bits::text("active", 11));
        }
        // The rules lie over the bet, stake and top-up controls: 规则 shows
        // them, any other tap in the hub puts them away.
        if (auto b = getButton(WHEEL_RULES_BTN))
            b->addActionListener([this](platform::Event&) {
                if (auto rules = getComponent(WHEEL_RULES_PANEL)) rules->setVisible(true);
            });
        // The rules button is named as the exception; otherwise the tap that opens the panel would
        // also count as a tap elsewhere and close it.
        hideOnTapsElsewhere(*this, [this] { return getButton(WHEEL_RULES_BTN); }, [this] {
            if (auto rules = getComponent(WHEEL_RULES_PANEL)) rules->setVisible(false);
        });
        outlinePage();
    }
    // Slots that are already there are kept; onWheel refills them in place.
    if (!sectorSlots_.empty()) return;
    for (int k = 0; k < TURNTABLE_SCORES; ++k) {
        auto panel = getPanel(WHEEL_SECTOR_FIRST + k);
        if (!panel) continue;
        auto slot = award::makeSlot({});
        // Shrinks or enlarges a standard slot so that it is 60 wide on the wheel.
        slot->setScale(60.0f / float(itembox::ITEM_WIDTH));
        panel->addChild(slot);
        sectorSlots_.push_back(slot);
    }
}

// Does nothing before openWheel has made the wheel or while it turns.
void YunFestivalDialog::bet()
{
    // The server decides; the client only keeps a turning wheel from being bet on.
    if (wheel_ && !wheel_->isRuning()) call("JieRi_zhuanpan_sys", "29,1");
}

// Serves two replies. 28 describes the page, with the awards, the panels and the records; 29 is
// the answer to a bet and carries the sector and the win.
void YunFestivalDialog::onWheel(int sub, const award::Fields& f)
{
    if (!wheel_) return;
    // A short reply reads as empty text instead of running past the end.
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    // Reply 28 has one more field in front, so the chances are in field 2 there and in field 1 for
    // reply 29.
    const size_t off = sub == 28 ? 1 : 0;
    if (auto l = getLabel(WHEEL_CHANCES)) l->setText(field(1 + off));
    if (auto l = getLabel(WHEEL_INFO)) l->setHtmlText(client::sprintf(bits::text("active", 7), field(2 + off), field(3 + off)));
    if (sub == 29) {
        const auto sector = award::int32(field(4));
        // Without a readable sector there is nothing to stop at. The chances and the info line
        // above have been updated all the same.
        if (!sector) return;
        // The win is handed over together with the wheel and kept until showPendingWin takes it.
        win_.arrive(wheel_.get(), *sector, Win{award::intOr(field(5)), award::intOr(field(6))});
        return;
    }
    const size_t b = award::getAwardBegin(f);
    if (b < f.size()) {
        // Piece k goes to sector k: an empty piece leaves its sector as it is.
        const auto items = award::cut(f[b], '-');
        for (size_t k = 0; k < items.size() && k < sectorSlots_.size(); ++k) {
            if (items[k].empty()) continue;
            const auto a = award::AwardItem::parse(items[k]);
            sectorSlots_[k]->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
        }
    }
    // 0 shows one panel and 1 the other; a missing value becomes -1 and hides both.
    const int panels = award::intOr(field(5), -1);
    if (auto p = getComponent(WHEEL_CAN_PANEL)) p->setVisible(panels == 0);
    if (auto p = getComponent(WHEEL_CANT_PANEL)) p->setVisible(panels == 1);
    if (auto list = getListBox(WHEEL_RECORDS)) list->Clear(true);
    // The records lie between field 6 and the awards at b. The list is cleared just before, so a
    // repeated reply does not double them.
    for (size_t i = 6; i < b && i < f.size(); ++i) {
        const auto p = award::cut(f[i], '=');
        if (f[i].empty() || p.size() < 3) continue;
        addRecord(WHEEL_RECORDS, WHEEL_RECORD_LABEL, recordLine(std::string(p[0]), award::intOr(p[1]), award::intOr(p[2])));
    }
}

// Takes the held win, so with none waiting nothing is announced. withRecord tells whether the win
// also goes into the record list; without it the player gets just the notice.
void YunFestivalDialog::showPendingWin(bool withRecord)
{
    const auto w = win_.take();
    if (!w) return;
    setServerGlobalStringMsg(winNotice(w->itemId, w->count), 6);
    if (!withRecord) return;
    addRecord(WHEEL_RECORDS, WHEEL_RECORD_LABEL, recordLine(Game::mainPlayer().m_szName, w->itemId, w->count));
    scrollRecordsToEnd(WHEEL_RECORDS);
}

void YunFestivalDialog::onWheelStop() { showPendingWin(true); }

} // namespace client
