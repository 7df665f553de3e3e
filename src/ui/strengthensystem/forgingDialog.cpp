/*
 * Runs a four-tab window that strengthens equipment, moves strengthening from one item to another,
 * injects soul and recycles soul. An item passed to setItembaseMsg goes to the tab held in
 * m_nType, whose page is then filled from the cost and attribute tables. The buttons send Lua
 * requests ending or starting with the dialog's name and a number, and OnScriptMsg handles the
 * reply under that same number. m_dwI64ID remembers the item a request was for, so the reply can
 * reload it and redraw the page. Tabs are built on first use, so code that touches their labels
 * checks built_ or tests for null first.
 */
#include "ui/strengthensystem/forgingDialog.h"

#include <algorithm>

#include "component/ActionGate.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/strengthensystem/GridCells.h"
#include "ui/strengthensystem/GrowthText.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

constexpr const char* kName = "forgingDialog";
constexpr const char* kTag = "forging";

// Controls of the layout "forging".
enum : int {
    kClose = 2, kTab0 = 11, kDescButton = 15, kDescPanel = 16, kDescLabel = 17, kGrid = 20, kWornPage = 21, kBagPage = 22,
    kResultAnim = 44,
    // strengthen
    kStrengthPanel = 30, kStrengthHolder = 31, kCur = 32, kNext = 33, kStars = 34, kCost = 35, kCaption = 36, kRate = 37,
    kCertainBox = 38, kCertainText = 39, kStrengthButton = 40, kRateArea = 41, kNextParts = 42, kMaxMark = 43, kStarAnim = 45,
    // transfer
    kTransferPanel = 50, kSourceHolder = 51, kTargetHolder = 52, kPreviewHolder = 53, kTCost = 54, kTCaption = 55,
    kTransferButton = 56,
    // soul inject
    kSoulPanel = 60, kSoulHolder = 61, kSCur = 62, kSNext = 63, kSBar = 64, kSBarLabel = 65, kSPoints = 66, kSNeed = 67,
    kSFull = 68, kSNextParts = 69, kSoulButton = 70, kSDetail = 71, kDrawer = 72, kDrawerToggle = 73, kRow1Holder = 74,
    kRow1Name = 75, kRow1Price = 76, kBuy1 = 77, kRow2Holder = 78, kRow2Name = 79, kRow2Price = 80, kBuy2 = 81,
    kTopUp = 82, kYb = 83, kBindYb = 84,
    // soul recycle
    kRecyclePanel = 90, kRecycleHolder = 91, kRBar = 92, kRBarLabel = 93, kRPoints = 94, kReturn = 95,
    kRecycleButton = 96, kRDetail = 97,
};
// Indexed by tab number, so the order has to match the tab buttons from kTab0 on and the cases in
// buildTab, changePanel and setItembaseMsg.
constexpr int kTabPanels[] = {kStrengthPanel, kTransferPanel, kSoulPanel, kRecyclePanel};
// How far the soul drawer and its toggle move left when open, measured from their layout places.
constexpr float kDrawerShift = 300;
// The two quick-buy items of the soul drawer.
constexpr int kSoulItems[] = {68, 69};
constexpr const char* kSoulRecycleAction = "soulRecycle";

std::string gs(const char* section, int index) { return bits::text(section, index); }
void notice(int index) { setServerGlobalStringMsg(gs("system", index), 6); }

// Null while there is no main player. The balance helpers below then read 0, so the pages can
// still be drawn.
MainPlayer* me() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }
// Both parts are widened before the addition, so the sum is worked out in 64 bits.
int64_t gold() { return me() ? int64_t(me()->m_dwGold) + int64_t(me()->m_dwBindGold) : 0; }
int64_t yuanbao() { return me() ? me()->m_dwMoney : 0; }

// Number of stars the item can light at present: the maximum of its base less btStrengKongCount0.
// With a maximum of 12 and a count of 2 it gives 10. An item without a base gives 0.
int effectiveStars(const stItem& it)
{
    return it.ItemBase ? it.ItemBase->m_nMaxstrengcount - it.btStrengKongCount0 : 0;
}

} // namespace

// Creates the dialog on first use. The instance is stored before the layout is built, so a getme()
// call made during building gets this object instead of starting a second one. The callback given
// to bindInstance drops the pointer, after which the next call builds a fresh dialog.
forgingDialog& forgingDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<forgingDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("forging", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

forgingDialog::~forgingDialog() = default;

// Null for an index outside the grid, so callers can pass an index unchecked but must test the
// result.
std::shared_ptr<itembox> forgingDialog::cell(int index) const
{
    return index >= 0 && index < kCells ? cells_[size_t(index)] : nullptr;
}
// Null for a bad index and also for a slot whose tab has not been built yet, which is why users of
// slot() test it first.
std::shared_ptr<itembox> forgingDialog::slot(int which) const
{
    return which >= 0 && which < kSlotCount ? slots_[size_t(which)] : nullptr;
}
int forgingDialog::starsShown() const { return starCount_; }
int forgingDialog::starsLit() const { return starLit_; }

// Wires the window once its layout is loaded. The grid cells have to exist before showPage(0)
// fills them, because showPage indexes cells_ without a null test on the worn and bag items it
// places.
void forgingDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true; // a tap on the modal cover closes the window
    int gap = 0;
    // The click gap comes from a text entry. Text that is not a whole number, or a number of zero
    // or less, gives a gap of 0.
    const std::string g = gs("system", 241);
    m_iBtnClickGap = bits::exactInt(g, gap) && gap > 0 ? gap : 0;
    m_sBtnCantTip = gs("system", 240);

    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    // The tab number is captured by value, so each listener keeps its own t after the loop has
    // moved on.
    for (int t = 0; t < 4; ++t)
        if (auto b = getButton(kTab0 + t)) b->addActionListener([this, t](platform::Event&) { selectTab(t); });
    if (auto b = getButton(kDescButton))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getPanel(kDescPanel)) p->setVisible(!p->visible());
        });
    if (auto p = getPanel(kDescPanel)) p->setVisible(false);
    if (auto l = getLabel(kDescLabel)) {
        // Measured from the layout before any text is put in, because setDescription resizes the
        // panel from these two values. With a label at 10, 170 high, in a panel of 200, the bottom
        // space is 20; a text 50 high then gives a panel of 80.
        descTop_ = l->y();
        if (auto p = getPanel(kDescPanel)) descPad_ = p->height() - l->y() - l->height();
        growth::helpText(l.get(), "");
    }
    // A tap on any other control hides the description.
    hideOnTapsElsewhere(*this, [this] { return getButton(kDescButton); }, [this] {
        if (auto p = getPanel(kDescPanel)) p->setVisible(false);
    });
    if (auto b = getButton(kWornPage)) b->addActionListener([this](platform::Event&) { showPage(0); });
    if (auto b = getButton(kBagPage)) b->addActionListener([this](platform::Event&) { showPage(1); });

    // The grid: 15 rows of 4 cells, each a framed panel holding a slot.
    auto grid = getTouchSheet(kGrid);
    // All cells and frames are created even when the sheet is absent, so cells_ has no null
    // entries afterwards.
    for (int i = 0; i < kCells; ++i) {
        // Cells run left to right, then down: with 4 columns, index 6 is row 1, column 2.
        const int row = i / kCols, col = i % kCols;
        auto frame = std::make_shared<VzPanel>();
        frame->setAtlas(m_AtlasName);
        frame->setSize(83, 83);
        frame->setBgImage("forging_itemiconMc5", "1");
        // One step is the 83 frame plus the gap, and the whole grid starts 14 down. Index 6
        // therefore stands at x = 2 * (83 + ITEM_H_GAP) and y = 83 + ITEM_V_GAP + 14.
        frame->setPosition(float(col * (83 + ITEM_H_GAP)), float(row * (83 + ITEM_V_GAP) + 14));
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_FORGING);
        box->init();
        frame->addChild(box);
        cells_[size_t(i)] = box;
        frames_[size_t(i)] = frame;
        if (grid) grid->addChild(frame);
    }

    // The strengthen tab is wired at once; the others on their first selection.
    buildTab(0);
    for (int t = 1; t < 4; ++t)
        if (auto p = getPanel(kTabPanels[t])) p->setVisible(false);
    for (int id : {kResultAnim, kStarAnim})
        if (auto a = getAnimation(id)) a->setVisible(false);
    showPage(0);
    m_nType = 0;
    changePanel(0);
}

// Creates a tab's slots and listeners once. A second run would add every listener again, so one
// tap would send its request twice; the built_ flag prevents that.
void forgingDialog::buildTab(int tab)
{
    if (tab < 0 || tab > 3 || built_[size_t(tab)]) return;
    // Set before the work below, because refreshBalances and showSoulPoints are called from inside
    // the switch and skip tabs that are not marked as built.
    built_[size_t(tab)] = true;
    // Makes an item box, puts it in the layout panel `id` and records it as slot `which`. The box
    // is recorded even when the panel is missing, so the logic that reads slots keeps working.
    auto holder = [this](int id, int which, int type) {
        auto box = std::make_shared<itembox>(type);
        box->init();
        if (type != itemboxContainerPanel::TYPE_FORGING) box->isShowOpera = false;
        if (which == kStrengthSlot) box->isShowTip = false;
        if (auto p = getPanel(id)) p->addChild(box);
        slots_[size_t(which)] = box;
    };
    switch (tab) {
    case 0:
        holder(kStrengthHolder, kStrengthSlot, itemboxContainerPanel::TYPE_RAPE);
        if (auto b = getButton(kStrengthButton)) {
            b->setRecordID(25);
            b->addActionListener([this](platform::Event&) { onStrengthen(); });
        }
        if (auto c = getCheckbox(kCertainBox)) c->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onCertainBox(); });
        break;
    case 1:
        holder(kSourceHolder, kSourceSlot, itemboxContainerPanel::TYPE_RAPE);
        holder(kTargetHolder, kTargetSlot, itemboxContainerPanel::TYPE_RAPE);
        holder(kPreviewHolder, kPreviewSlot, itemboxContainerPanel::TYPE_RAPE);
        if (auto b = getButton(kTransferButton)) {
            b->setRecordID(26);
            b->addActionListener([this](platform::Event&) { onTransfer(); });
        }
        break;
    case 2: {
        holder(kSoulHolder, kSoulSlot, itemboxContainerPanel::TYPE_FORGING);
        if (auto b = getButton(kSoulButton)) {
            b->setRecordID(27);
            b->addActionListener([this](platform::Event&) { onSoulInject(); });
        }
        if (auto b = getButton(kDrawerToggle)) b->addActionListener([this](platform::Event&) { onDrawerToggle(); });
        // The resting places are noted before the first slide, since onDrawerToggle works out both
        // ends from them. Index 0 is the drawer, 1 its toggle.
        for (int i : {0, 1})
            if (auto c = getComponent(i == 0 ? kDrawer : kDrawerToggle)) drawerHomeX_[i] = c->x();
        // Each buy button is gated under the key made from its own item id.
        gateButton(getButton(kBuy1), AttributeTrack::quickBuyKey(kSoulItems[0]));
        gateButton(getButton(kBuy2), AttributeTrack::quickBuyKey(kSoulItems[1]));
        if (auto b = getButton(kBuy1)) b->addActionListener([this](platform::Event&) { onBuy(0); });
        if (auto b = getButton(kBuy2)) b->addActionListener([this](platform::Event&) { onBuy(1); });
        if (auto b = getButton(kTopUp)) b->addActionListener([this](platform::Event&) { onTopUp(); });
        // The clip is the window's own 1079 by 659, whatever the page's place
        // inside it: the drawer waits beyond the window's right edge, out of
        // view and out of reach, until its toggle slides it in.
        if (auto p = getPanel(kSoulPanel)) p->setClipRect(platform::Rectangle{-p->x(), -p->y(), 1079, 659});
        // The quick-buy rows: every catalogue entry of items 68 and 69.
        const int rows[2][4] = {{68, kRow1Holder, kRow1Name, kRow1Price}, {69, kRow2Holder, kRow2Name, kRow2Price}};
        // Each row has a single name label and a single price label, so with several catalogue
        // entries the last one decides the text. An item with no entry leaves its row as the
        // layout drew it.
        for (const auto& r : rows)
            for (const auto& e : MallAllDatas::getItemLst({r[0]})) {
                auto box = std::make_shared<itembox>();
                box->init();
                box->isShowOpera = false;
                box->setItemIdandCount(e.dwItemid, 1);
                if (auto p = getPanel(r[1])) p->addChild(box);
                buyBoxes_.push_back(box);
                if (auto l = getLabel(r[2])) {
                    const auto& item = box->getStitem();
                    if (item.ItemBase) {
                        l->setText(item.ItemBase->showname());
                        l->setTextColor(uint32_t(item.ItemBase->namecolor));
                    }
                }
                if (auto l = getLabel(r[3])) l->setText(std::to_string(e.dwPrices));
            }
        refreshBalances();
        showSoulPoints();
        break;
    }
    case 3:
        holder(kRecycleHolder, kRecycleSlot, itemboxContainerPanel::TYPE_FORGING);
        // The button follows the same key that onSoulRecycle enters and reply 5 releases.
        gateButton(getButton(kRecycleButton), kSoulRecycleAction);
        if (auto b = getButton(kRecycleButton)) {
            b->setRecordID(31);
            b->addActionListener([this](platform::Event&) { onSoulRecycle(); });
        }
        // Shows the last known soul balance at once; changePanel then asks the server for a new
        // one.
        showSoulPoints();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- tabs and pages

void forgingDialog::selectTab(int tab)
{
    // Switches to a tab. The tab is built before changePanel runs, since changePanel empties slots
    // and labels that only buildTab supplies. The grid keeps its current page.
    if (tab < 0 || tab > 3) return;
    if (auto p = getPanel(kDescPanel)) p->setVisible(false);
    buildTab(tab);
    // From here on setItembaseMsg sends a chosen item to this tab.
    m_nType = tab;
    for (int t = 0; t < 4; ++t) {
        if (auto p = getPanel(kTabPanels[t])) p->setVisible(t == tab);
        if (auto b = getButton(kTab0 + t)) b->Selected(t == tab);
    }
    changePanel(tab);
    for (const auto& c : cells_)
        if (c) c->setisSelect(false);
    // Forgotten along with the highlights, or the next showPage would mark an item that the new
    // tab's slots do not hold.
    m_cCurSelectedItemID2.clear();
}

// Puts a tab back to its state with no item chosen and sets its help text. An unknown tab returns
// early and leaves the old description in place.
void forgingDialog::changePanel(int tab)
{
    // A reply that arrives after the switch then finds no requested item, so refreshRequested
    // leaves the new tab empty instead of loading the old tab's item into it.
    m_dwI64ID.clear();
    auto empty = [this](int which) {
        if (auto s = slot(which)) s->ClearImage();
    };
    // Shows 0 of 12 while no item is chosen; setSoulItem and setRecycleItem replace the maximum
    // with the item's own limit.
    auto bar = [this](int barId, int labelId) {
        if (auto b = getProgressbar(barId)) {
            b->setMaxValue(12);
            b->setValue(0);
        }
        if (auto l = getLabel(labelId)) l->setText("0/12");
    };
    switch (tab) {
    case 0: clearStrengthPage(); break;
    case 1:
        for (int w : {kSourceSlot, kTargetSlot, kPreviewSlot}) empty(w);
        if (auto l = getLabel(kTCaption)) l->setText(gs("system", 97));
        if (auto l = getLabel(kTCost)) {
            l->setText("0");
            l->setTextColor(kEnough);
        }
        break;
    case 2:
        empty(kSoulSlot);
        bar(kSBar, kSBarLabel);
        for (int id : {kSDetail}) if (auto p = getPanel(id)) p->setVisible(false);
        if (auto l = getLabel(kSFull)) l->setVisible(false);
        for (int id : {kSCur, kSNext}) if (auto l = getLabel(id)) l->setHtmlText("");
        if (auto l = getLabel(kSNeed)) l->setText("0");
        // Asks for the balance afresh. Reply 7 stores it in m_nSoleNum and redraws the labels.
        soulPointsCall();
        break;
    case 3:
        empty(kRecycleSlot);
        bar(kRBar, kRBarLabel);
        if (auto p = getPanel(kRDetail)) p->setVisible(false);
        if (auto l = getLabel(kReturn)) l->setText("0");
        soulPointsCall();
        break;
    default: return;
    }
    setDescription(gs("uidescript", tab));
}

void forgingDialog::setDescription(const std::string& markup)
{
    auto l = getLabel(kDescLabel);
    if (!l) return;
    // The text goes in first because the height below is taken from its measured bounds.
    growth::helpText(l.get(), markup);
    // The panel grows and shrinks with its text.
    if (auto p = getPanel(kDescPanel)) p->setHeight(descTop_ + l->gettextBounds().height + descPad_);
}

// Fills the grid with worn items (page 0) or with equipment from the bag (any other value). All
// cells are emptied first, so nothing of the previous page stays in a cell that the new one does
// not use.
void forgingDialog::showPage(int page)
{
    for (const auto& c : cells_)
        if (c) {
            c->ClearImage();
            c->setisSelect(false);
        }
    // On the bag page, entry i of this list is the id of the item in cell i. On the worn page the
    // list stays empty, as a cell's index there is the equipment slot itself.
    tmp_bagEqLocals.clear();
    if (page == 0) {
        // 28 cells, each worn item in the cell of its slot (the wings stay off the grid).
        growth::keepCells(getTouchSheet(kGrid).get(), frames_, HERO_COUNT);
        for (const auto& it : characterDialog::getEquipArr().values()) {
            if (!it) continue;
            const int at = it->location.btIndex;
            // The range test guards the cells_ access below, and items outside it are left off the
            // page.
            if (at == stItem::EQUIP_WING || at < 0 || at >= HERO_COUNT) continue;
            cells_[size_t(at)]->setitem(it.get());
        }
    } else {
        growth::keepCells(getTouchSheet(kGrid).get(), frames_, kCells);
        size_t n = 0;
        for (const auto& it : bag::m_cAllItemMap.values()) {
            // Things that are not equipment are passed over without using up a cell, so the
            // equipment fills the grid without holes.
            if (!it || !it->ItemBase || it->ItemBase->type != stItem::ITEMTYPE_EQUIP) continue;
            // Equipment beyond the last cell is not shown.
            if (n >= size_t(kCells)) break;
            cells_[n]->setitem(it.get());
            // Added in step with n, which keeps list positions equal to cell indexes;
            // RefbagItem_single depends on that.
            tmp_bagEqLocals.push_back(it->getItemId2());
            ++n;
        }
    }
    // Tells the two single-item refreshes below which page is showing, so that the wrong one does
    // nothing.
    bagtmptype = page;
    if (auto g = getTouchSheet(kGrid))
        if (const auto& contents = g->getContents()) contents->setY(0);
    if (auto b = getButton(kWornPage)) b->Selected(page == 0);
    if (auto b = getButton(kBagPage)) b->Selected(page == 1);
    // The highlights were cleared at the start, so the chosen item is marked again if it is on
    // this page.
    if (!m_cCurSelectedItemID2.empty()) markChosen(m_cCurSelectedItemID2);
}

// Highlights the cells holding this id and clears the rest. An id that is not on the visible page
// marks nothing but is still remembered, so showPage can mark it after a page change.
void forgingDialog::markChosen(const std::string& id2)
{
    m_cCurSelectedItemID2 = id2;
    for (const auto& c : cells_)
        if (c) c->setisSelect(c->hasItem() && c->getStitem().getItemId2() == id2);
}

// Redraws one worn item in place. The cell has to hold the same id already, so this updates an
// item's values but does not show one newly put on.
void forgingDialog::RefeqItem_single(const stItem& item)
{
    if (bagtmptype != 0) return;
    const int at = item.location.btIndex;
    if (at < 0 || at >= HERO_COUNT) return;
    auto& c = cells_[size_t(at)];
    if (c && c->hasItem() && c->getStitem().getItemId2() == item.getItemId2()) c->setitem(&item);
}

// The bag counterpart: the item's position in tmp_bagEqLocals is its cell. An item not listed when
// the page was filled is ignored until showPage runs again.
void forgingDialog::RefbagItem_single(const stItem& item)
{
    if (bagtmptype != 1) return;
    const auto at = std::find(tmp_bagEqLocals.begin(), tmp_bagEqLocals.end(), item.getItemId2());
    if (at == tmp_bagEqLocals.end()) return;
    auto& c = cells_[size_t(at - tmp_bagEqLocals.begin())];
    if (c && c->hasItem() && c->getStitem().getItemId2() == item.getItemId2()) c->setitem(&item);
}

// Takes an item for the current tab, both when one is chosen and when a reply reloads it through
// refreshRequested. The base test up front matters: showStrengthPage, setSoulItem and
// setRecycleItem dereference ItemBase without a check of their own.
void forgingDialog::setItembaseMsg(const stItem& item)
{
    if (!item.ItemBase) return;
    bool accepted = true;
    switch (m_nType) {
    case 0:
        if (auto s = slot(kStrengthSlot)) s->setitem(&item);
        showStrengthPage(item);
        break;
    case 1: {
        const auto src = slot(kSourceSlot), dst = slot(kTargetSlot);
        const bool hadS = src && src->hasItem(), hadT = dst && dst->hasItem();
        // The ids are copied as strings now, because setTransferItem may replace what the slots
        // hold and the comparison below needs the earlier state.
        const std::string s0 = hadS ? src->getStitem().getItemId2() : "", t0 = hadT ? dst->getStitem().getItemId2() : "";
        setTransferItem(item);
        // The item counts as taken if a slot changed or already holds it. The last two tests cover
        // choosing the same item again: the ids before and after are equal, yet it should stay
        // highlighted. A refused item that is in neither slot meets none of the four.
        const bool changed = (src && src->hasItem() && src->getStitem().getItemId2() != s0) ||
                             (dst && dst->hasItem() && dst->getStitem().getItemId2() != t0) ||
                             (src && src->hasItem() && src->getStitem().getItemId2() == item.getItemId2()) ||
                             (dst && dst->hasItem() && dst->getStitem().getItemId2() == item.getItemId2());
        accepted = changed;
        break;
    }
    case 2:
        // A soul limit of zero or less means the item takes no soul, so it is turned away with a
        // message and the slot keeps what it had.
        if (item.ItemBase->m_nInjectsoul <= 0) {
            notice(98);
            accepted = false;
        } else {
            setSoulItem(item);
        }
        break;
    case 3:
        if (item.ItemBase->m_nInjectsoul <= 0) {
            notice(99);
            accepted = false;
        } else {
            setRecycleItem(item);
        }
        break;
    default: accepted = false;
    }
    // A refused item leaves the previous highlight where it was.
    if (accepted) markChosen(item.getItemId2());
}

// ---------------------------------------------------------------- strengthen

void forgingDialog::clearStrengthPage()
{
    // Brings the strengthen page to its empty state. The rate area stays hidden until starState
    // finds an item with room for another level.
    if (auto s = slot(kStrengthSlot)) s->ClearImage();
    starCount_ = starLit_ = 0;
    if (auto p = getPanel(kStars)) p->removeChildren();
    for (int id : {kCur, kNext})
        if (auto l = getLabel(id)) l->setHtmlText("");
    if (auto p = getPanel(kRateArea)) p->setVisible(false);
    if (auto l = getLabel(kCaption)) l->setText(gs("system", 97));
    if (auto l = getLabel(kMaxMark)) l->setVisible(false);
    if (auto l = getLabel(kCost)) {
        l->setText("0");
        l->setTextColor(kEnough);
    }
    // An empty page is in the ordinary strengthen mode; starState works the flag out again for the
    // next item.
    m_nIsNeedAdd = false;
}

// Sets a label's text, shrinks the label to it and centres it in the layout's rectangle. That
// rectangle is stored on the first call only: try_emplace keeps the existing entry later, when the
// label's own size already belongs to an earlier text.
void forgingDialog::fitText(int id, const std::string& markup)
{
    auto l = getLabel(id);
    if (!l) return;
    // The layout's rectangle is the text's box; the label takes the text's size.
    const platform::Rectangle box =
        boxes_.try_emplace(id, platform::Rectangle{l->x(), l->y(), l->width(), l->height()}).first->second;
    // The full box is restored before measuring, so a new text is laid out in the layout's width
    // and not in that of the text before it.
    l->setSize(box.width, box.height);
    l->setHtmlText(markup);
    const platform::Rectangle r = l->gettextBounds();
    // Empty text measures nothing, so the label is held to at least 1 by 1.
    l->setSize(std::max(r.width, 1.0f), std::max(r.height, 1.0f));
    centreText(id, false);
}

// Centres an already fitted label. It does nothing for a label that fitText has not seen, as there
// is no stored box for it. With a box at x 100, 200 wide, and a label 120 wide, x becomes 140;
// across a parent 500 wide it becomes 190.
void forgingDialog::centreText(int id, bool acrossParent)
{
    auto l = getLabel(id);
    const auto at = boxes_.find(id);
    if (!l || at == boxes_.end()) return;
    const platform::Rectangle& box = at->second;
    float x = box.x + (box.width - l->width()) / 2;
    // With the next-level side hidden the text stands alone, centred in its group.
    if (acrossParent)
        if (const auto* p = dynamic_cast<const VzComponent*>(l->parent())) x = (p->width() - l->width()) / 2;
    l->setPosition(x, box.y + (box.height - l->height()) / 2);
}

// Builds the attribute list for the item at strengthen level s and soul level u. The levels are
// parameters, not read from the item, so the same code gives the current text and the preview of
// the next level.
std::string forgingDialog::attributeText(const stItem& item, int s, int u)
{
    if (!item.ItemBase) return "";
    const stItemBase& b = *item.ItemBase;
    const lvstrengstruct& sRow = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, s);
    const lvstrengstruct& uRow = strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, u);
    // These items take their text from the two table rows alone, so they return before
    // ItemEffectBase is needed. With both levels at 0 there is nothing to list.
    if (b.subtype == stItem::EQUIP_SOUL)
        return s > 0 || u > 0 ? strengthenItemStruct::getAddProp(sRow, uRow, "74e60e") : std::string();
    if (!item.ItemEffectBase) return "";
    const stItemEffect& eff = *item.ItemEffectBase;
    std::string out;
    int listed = 0;
    // Only attributes with a value count towards MAX_SHOW_COUNT; the empty ones are skipped
    // without using up a line.
    for (int k = 1; k <= 22 && listed < MAX_SHOW_COUNT; ++k) {
        const int mn = eff.getminvalue(k), mx = eff.getmaxvalue(k);
        if (mn <= 0 && mx <= 0) continue;
        ++listed;
        std::string value;
        // Attributes 1 to 5 are ranges, and the rows of both levels are added when the level is
        // above 0. A base of 10 to 20 with 3 and 5 from strengthening and 1 and 2 from soul reads
        // "14 - 27".
        if (k <= 5) {
            const int lo = mn + (s > 0 ? sRow.getminvalue(k) : 0) + (u > 0 ? uRow.getminvalue(k) : 0);
            const int hi = mx + (s > 0 ? sRow.getmaxvalue(k) : 0) + (u > 0 ? uRow.getmaxvalue(k) : 0);
            value = std::to_string(lo) + " - " + std::to_string(hi);
        } else if (k == 6 || k == 7 || k == 8 || k == 13) {
            // These are plain numbers, shown from the item's maximum without a bonus from either
            // level.
            value = std::to_string(mx);
        } else {
            char buf[32];
            // The rest are kept in hundredths of a percent: 250 reads "2.50%".
            std::snprintf(buf, sizeof buf, "%.2f%%", mx / 100.0);
            value = buf;
        }
        // The names start at text index 11, hence k + 10.
        out += "<font color=\"#ffffcc\">" + gs("itemshowpanel", k + 10) + "</font> <font color=\"#74e60e\">" + value +
               "</font><br/>";
    }
    return out;
}

// Fills the strengthen page for an item whose base is known to exist. Cost and chance come from
// the row of the level to be reached: an item at level 4 shows row 5. At level 12 the next level
// stays 12, so the lookup does not go past it.
void forgingDialog::showStrengthPage(const stItem& item)
{
    const stItemBase& b = *item.ItemBase;
    const int next = std::min(item.btStrengCount + 1, 12);
    const lvstrengstruct& row = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, next);
    fitText(kCur, attributeText(item, item.btStrengCount, item.btSoulCount));
    fitText(kNext, attributeText(item, next, item.btSoulCount));
    // A cost is enough only when the player holds more than it; the
    // certain-success amount when the player holds at least it.
    if (auto l = getLabel(kCost)) {
        l->setText(std::to_string(row.needgold));
        l->setTextColor(gold() > row.needgold ? kEnough : kShort);
    }
    if (auto l = getLabel(kCertainText)) {
        const std::string amount = "<font color='#" + hud::colourHex(yuanbao() >= row.perfacemoney ? kEnough : kShort) + "'>" +
                                   std::to_string(row.perfacemoney) + "</font>";
        l->setHtmlText(sprintf(gs("system", 233), amount));
    }
    auto box = getCheckbox(kCertainBox);
    // A ticked box shows 100 whatever the row says, the same rule as in onCertainBox.
    setIntensifyOdds(box && box->selected() ? 100 : row.success);
    // Paying for certainty is offered only when the row's chance is below 100.
    const bool certainShown = row.success < 100;
    if (box) box->setVisible(certainShown);
    if (auto l = getLabel(kCertainText)) l->setVisible(certainShown);

    // Stars: only the effective count of the 12 shows, lit up to the level.
    const int count = std::clamp(effectiveStars(item), 0, 12);
    starCount_ = count;
    starLit_ = std::clamp(item.btStrengCount, 0, count);
    if (auto p = getPanel(kStars)) {
        p->removeChildren();
        // Ten stars take ten widths and nine gaps; max() keeps the gap count from going to -1 when
        // there are none. OnScriptMsg repeats this sum to find a star's place, so the two have to
        // change together.
        const float w = float(count * STAR_WIDTH + std::max(count - 1, 0) * STAR_GAP);
        const float x0 = (p->width() - w) / 2;
        for (int i = 0; i < count; ++i) {
            auto star = std::make_shared<VzPanel>();
            star->setAtlas(m_AtlasName);
            star->setSize(STAR_WIDTH, STAR_WIDTH);
            star->setBgImage(i < item.btStrengCount ? "forging_starm" : "forging_star", "1");
            star->setPosition(x0 + float(i * (STAR_WIDTH + STAR_GAP)), 0);
            p->addChild(star);
        }
    }
    // Last, because for an item at its limit it overwrites the cost written above and hides the
    // rate area.
    starState(item);
}

// Sets the page for one of three cases: room for another level, at the limit with some stars
// blocked, or at the true maximum. It draws on boxes stored by fitText, so the attribute texts
// have to be set before it can centre them.
void forgingDialog::starState(const stItem& item)
{
    if (!item.ItemBase) return;
    const stItemBase& b = *item.ItemBase;
    const int stars = effectiveStars(item);
    const bool full = item.btStrengCount == stars;
    auto button = getButton(kStrengthButton);
    auto rate = getPanel(kRateArea);
    auto nextParts = getPanel(kNextParts);
    auto maxMark = getLabel(kMaxMark);
    // At the present limit, but only because some stars are taken off. With a maximum of 12, a
    // count of 2 and level 10, the limit is 10 and the flag is set. The button then changes its
    // text, and onStrengthen sends a different request.
    m_nIsNeedAdd = full && item.btStrengKongCount0 > 0;
    centreText(kCur, full && !m_nIsNeedAdd);
    if (button) button->setText(gs("btnText", m_nIsNeedAdd ? 19 : 18));
    if (!full) {
        if (auto l = getLabel(kCaption)) l->setText(gs("system", 97));
        if (rate) rate->setVisible(true);
        if (nextParts) nextParts->setVisible(true);
        if (maxMark) maxMark->setVisible(false);
        return;
    }
    if (m_nIsNeedAdd) {
        if (rate) rate->setVisible(false);
        if (nextParts) nextParts->setVisible(true);
        if (maxMark) maxMark->setVisible(false);
        // Here the price comes from the row of the current level, not the next one. Up to level 7
        // it is increasegold in gold; from level 8 it is increasemoney in yuanbao.
        const lvstrengstruct& cur = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, item.btStrengCount);
        const bool yb = item.btStrengCount >= 8;
        setCost(kCost, kCaption, yb ? cur.increasemoney : cur.increasegold, yb);
        return;
    }
    // Nothing is left to gain, so the cost is 0, the next-level side is hidden and the maximum
    // mark appears.
    if (auto l = getLabel(kCaption)) l->setText(gs("system", 97));
    if (rate) rate->setVisible(false);
    if (nextParts) nextParts->setVisible(false);
    if (maxMark) maxMark->setVisible(true);
    if (auto l = getLabel(kCost)) {
        l->setText("0");
        l->setTextColor(kEnough);
    }
}

// Writes a cost with the caption for its currency. The colour follows the strict rule used on the
// strengthen page: holding 500 against a cost of 500 is drawn in kShort.
void forgingDialog::setCost(int labelId, int captionId, int64_t cost, bool yb)
{
    if (auto l = getLabel(captionId)) l->setText(gs("system", yb ? 96 : 97));
    if (auto l = getLabel(labelId)) {
        l->setText(std::to_string(cost));
        l->setTextColor((yb ? yuanbao() : gold()) > cost ? kEnough : kShort);
    }
}

void forgingDialog::setIntensifyOdds(int rate)
{
    if (auto l = getLabel(kRate)) l->setText(sprintf(gs("system", 232), rate));
}

// Ticking the box shows 100 at once, even with no item in the slot. Unticking looks up the chance
// again for the item's next level, as showStrengthPage does, and hides the option if that chance
// is already 100.
void forgingDialog::onCertainBox()
{
    auto box = getCheckbox(kCertainBox);
    if (!box) return;
    if (box->selected()) {
        setIntensifyOdds(100);
        return;
    }
    auto s = slot(kStrengthSlot);
    if (!s || !s->hasItem()) return;
    const stItem& item = s->getStitem();
    if (!item.ItemBase) return;
    const int next = std::min(item.btStrengCount + 1, 12);
    const int success = strengthenItemStruct::m_cForStruct.getstruct(item.ItemBase->job, item.ItemBase->subtype, next).success;
    setIntensifyOdds(success);
    box->setVisible(success < 100);
    if (auto l = getLabel(kCertainText)) l->setVisible(success < 100);
}

// Returns true and takes both gate keys when a press may go ahead; otherwise shows the notice and
// returns false.
bool forgingDialog::clickGapPassed(const std::string& itemId)
{
    // The strengthen and soul-inject buttons share one gap whatever item
    // they hold; each item's request also waits for its answer (1, 6 or 4).
    ActionGate& gate = *actionGate();
    // Both keys are tested before either is entered, so a refused press neither restarts the gap
    // nor marks the item as waiting.
    if (gate.held(kForgeGap) || gate.held(kForgeAction + itemId)) {
        setServerGlobalStringMsg(m_sBtnCantTip, 6);
        return false;
    }
    gate.enter(kForgeGap, int(m_iBtnClickGap), false);
    gate.enter(kForgeAction + itemId);
    return true;
}

// Sends the strengthen request for the item in the slot, or, when m_nIsNeedAdd is set, the one
// that clears blocked stars. The first is answered as reply 1, the second as reply 6.
void forgingDialog::onStrengthen()
{
    auto s = slot(kStrengthSlot);
    if (!s || !s->hasItem()) {
        notice(101);
        return;
    }
    if (!clickGapPassed(s->getStitem().getItemId2())) return;
    const stItem& item = s->getStitem();
    // Noted so that the reply can find and reload this item, as the handler reads no item id from
    // the reply.
    m_dwI64ID = item.getItemId();
    if (m_nIsNeedAdd) {
        LuaScript::sendLuaPack("qianghua_qingchushibai", "," + item.getItemId2() + ",forgingDialog`6");
        return;
    }
    auto box = getCheckbox(kCertainBox);
    const bool certain = box && box->selected(); // ticked counts while hidden too
    LuaScript::sendLuaPack("zhuangbeiqianghua", std::string(certain ? "3," : "2,") + item.getItemId2() + ",forgingDialog`1");
}

// ---------------------------------------------------------------- replies

std::shared_ptr<stItem> forgingDialog::requestedItem() const
{
    // Looks in the bag first, then among the worn items. Null when nothing was requested or the
    // item is in neither place, so callers have to test it.
    if (m_dwI64ID.empty()) return nullptr;
    if (auto it = bag::getstItem(m_dwI64ID)) return it;
    return characterDialog::getstItem(m_dwI64ID);
}

// Loads the requested item again with its new values, through the tab that is active now. The id
// is kept across the call because reply 1 asks for the same item once more afterwards.
void forgingDialog::refreshRequested()
{
    if (auto it = requestedItem()) {
        const std::string keep = m_dwI64ID;
        setItembaseMsg(*it);
        m_dwI64ID = keep;
    }
}

// Plays a result animation once and hides it at the end. The name and frame count are recorded
// even if the control is missing.
void forgingDialog::play(const std::string& name, int frames)
{
    lastAnim_ = name;
    lastAnimFrames_ = frames;
    auto a = getAnimation(kResultAnim);
    if (!a) return;
    std::string slots;
    // Frames are named by number: 3 gives "1,2,3".
    for (int i = 1; i <= frames; ++i) slots += (i > 1 ? "," : "") + std::to_string(i);
    a->setBgImage(name, slots);
    a->setVisible(true);
    // The callback holds a weak pointer, so it does not keep the animation alive and does nothing
    // once the control is gone.
    std::weak_ptr<VzAnimation> weak = a;
    a->playOnce(true, [weak] {
        if (auto x = weak.lock()) x->setVisible(false);
    });
    a->start();
}

// Silent when the player has sound effects switched off or there is no asset manager.
void forgingDialog::playSound(const std::string& name)
{
    if (!stUserSettingsEndecoder::settinginfo.boEfMusic()) return;
    if (AssetManager* am = AssetManager::current()) am->PlayEffectSound(name);
}

// Handles the server's answers. The first field is cut at '+' into a reply number, a result code
// and further values: "1+1" is a strengthening that succeeded, "7+350" a soul balance of 350. An
// unreadable number becomes -1 and matches no case.
void forgingDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    bits::capList(f, kMaxFields, kTag, "a reply");
    int sub = 0, code = 0;
    if (!bits::exactInt(f[0], sub)) sub = -1;
    const bool hasCode = f.size() > 1 && bits::exactInt(f[1], code);
    // No item id is read from these replies, so the oldest waiting forge key is released. This
    // comes before the result is looked at, so a failed or unreadable result also frees the item
    // for another try.
    if (sub == 1 || sub == 4 || sub == 6) actionGate()->releaseOldestMatching(kForgeAction);
    switch (sub) {
    case 1:
        if (!hasCode) break;
        if (code == 1) play("forging_suc", 10);
        else if (code == 2) play("forging_sb", 8);
        // Before the star is placed: on the strengthen tab the reload sets starCount_, which the
        // position below is worked out from.
        if (code != 0) refreshRequested();
        if (code == 1) {
            if (auto it = requestedItem()) {
                if (auto a = getAnimation(kStarAnim)) {
                    // The star just gained is the one before the new level counted from 0: level 5
                    // plays on index 4. The clamp keeps a level of 0 from giving -1.
                    const int at = std::clamp(it->btStrengCount, 1, 12) - 1;
                    const float w = float(starCount_ * STAR_WIDTH + std::max(starCount_ - 1, 0) * STAR_GAP);
                    auto stars = getPanel(kStars);
                    // The same left edge that showStrengthPage gave the first star, moved into the
                    // coordinates of the star panel's parent.
                    const float x0 = stars ? stars->x() + (stars->width() - w) / 2 : 0;
                    a->setVisible(true);
                    std::weak_ptr<VzAnimation> weak = a;
                    a->playOnce(true, [weak] {
                        if (auto x = weak.lock()) x->setVisible(false);
                    });
                    a->start();
                    // Its pictures stand centred on the star, whatever their size.
                    const auto& picture = a->frameImage();
                    // Read after start(). A picture 40 wider than a star is moved 20 to the left;
                    // with no texture the star's own width is used and the shift is 0.
                    const float pw = picture && picture->texture() ? picture->width() : float(STAR_WIDTH);
                    const float ph = picture && picture->texture() ? picture->height() : float(STAR_WIDTH);
                    a->setPosition(x0 + float(at * (STAR_WIDTH + STAR_GAP)) + (STAR_WIDTH - pw) / 2,
                                   (stars ? stars->y() : 0) + (STAR_WIDTH - ph) / 2);
                }
                playSound("sound_sys_startsuccess");
            }
        } else if (code != 0) {
            playSound("sound_sys_startfail");
        }
        // Also settles the button and rate area when the requested item could not be found and the
        // reload did nothing.
        if (code != 0)
            if (auto s = slot(kStrengthSlot); s && s->hasItem()) starState(s->getStitem());
        break;
    case 2:
    case 6:
        if (hasCode && code != 0) refreshRequested();
        break;
    case 3:
        if (!hasCode) break;
        // Code 1 quotes the price for the pair in the slots, code 2 reports the finished transfer.
        // "3+1+a=500" sets the cost to 500; without a readable second value the old cost stays.
        if (code == 1) {
            // The second value of "a=cost" is the cost; the first is not read.
            const std::vector<std::string> v = f.size() > 2 ? bits::cut(f[2], '=') : std::vector<std::string>{};
            int cost = 0;
            if (v.size() < 2 || !bits::exactInt(v[1], cost)) break;
            auto src = slot(kSourceSlot);
            // Transfers are priced in yuanbao from source level 9 on, one level later than the
            // switch for clearing stars in starState.
            const bool yb = src && src->hasItem() && src->getStitem().btStrengCount >= 9;
            setCost(kTCost, kTCaption, cost, yb);
            playSound("sound_sys_startsuccess");
        } else if (code == 2) {
            play("forging3_suc", 10);
        }
        break;
    case 4:
        if (hasCode) {
            if (code == 1) play("forging1_suc", 10);
            if (code != 0) {
                refreshRequested();
                playSound(code == 1 ? "sound_sys_startsuccess" : "sound_sys_startfail");
            }
        }
        // Asked for whatever the result was, so the balance shown comes from the server and is not
        // worked out here.
        soulPointsCall();
        break;
    case 5:
        // Released before the result is read. Otherwise a failed recycle would leave the key held
        // and onSoulRecycle would refuse every later press.
        actionGate()->release(kSoulRecycleAction);
        if (hasCode && code != 0) refreshRequested();
        soulPointsCall();
        if (hasCode && code == 1) play("forging2_suc", 10);
        break;
    case 7:
        if (hasCode) {
            // For this reply the code is the balance itself.
            m_nSoleNum = code;
            showSoulPoints();
        }
        break;
    default: break;
    }
    // Each case leaves the switch by break, so every non-empty message ends by redrawing the money
    // labels.
    refreshBalances();
}

// ---------------------------------------------------------------- transfer

void forgingDialog::setTransferItem(const stItem& item)
{
    // Puts the item in one of two slots by its level: above 0 it is the source, at 0 the target.
    // When both are filled, it asks for the price and shows a preview.
    auto src = slot(kSourceSlot), dst = slot(kTargetSlot), preview = slot(kPreviewSlot);
    if (!src || !dst || !preview) return;
    auto fits = [](const stItem& source, const stItem& target) {
        // The source's blocked stars move along with its level, so they are taken off the target's
        // maximum. With a maximum of 12 and 2 blocked, a source at level 10 fits and one at 11
        // does not.
        const int room = (target.ItemBase ? target.ItemBase->m_nMaxstrengcount : 0) - source.btStrengKongCount0;
        return source.btStrengCount <= room;
    };
    if (item.btStrengCount > 0) {
        // The check comes before any slot is touched, so a refused pair leaves all three slots as
        // they were. setItembaseMsg relies on this to tell that the item was not taken.
        if (dst->hasItem() && !fits(item, dst->getStitem())) {
            notice(100);
            return;
        }
        // With the other slot empty there is no pair, so an old preview has to go. With a pair it
        // is replaced further down.
        if (!dst->hasItem()) preview->ClearImage();
        src->setitem(&item);
    } else {
        if (src->hasItem() && !fits(src->getStitem(), item)) {
            notice(100);
            return;
        }
        if (!src->hasItem()) preview->ClearImage();
        dst->setitem(&item);
    }
    if (src->hasItem() && dst->hasItem()) {
        const stItem& s = src->getStitem();
        const stItem& t = dst->getStitem();
        // The closing 1 asks for the price only, which comes back as reply 3 with code 1;
        // onTransfer sends the same request with a closing 2.
        LuaScript::sendLuaPack("zhuangbeiqianghuazhuanyi",
                               "forgingDialog`3," + s.getItemId2() + "," + t.getItemId2() + ",1");
        // The preview is the target with the source's level and blocked stars, set on a clone so
        // that the item in the target slot keeps its own values.
        stItem copy;
        copy.cloneitem(t);
        copy.btStrengCount = s.btStrengCount;
        copy.btStrengKongCount0 = s.btStrengKongCount0;
        preview->setitem(&copy);
    }
}

// Asks for the transfer of the pair in the slots. With both slots empty, both messages are shown.
void forgingDialog::onTransfer()
{
    auto src = slot(kSourceSlot), dst = slot(kTargetSlot), preview = slot(kPreviewSlot);
    const bool hasS = src && src->hasItem(), hasT = dst && dst->hasItem();
    if (!hasS || !hasT) {
        if (!hasS) notice(102);
        if (!hasT) notice(103);
        return;
    }
    LuaScript::sendLuaPack("zhuangbeiqianghuazhuanyi", "forgingDialog`3," + src->getStitem().getItemId2() + "," +
                                                           dst->getStitem().getItemId2() + ",2");
    // Taken before the slots are emptied, since the id is read from the target slot.
    m_dwI64ID = dst->getStitem().getItemId();
    src->ClearImage();
    dst->ClearImage();
    preview->ClearImage();
}

// ---------------------------------------------------------------- soul

void forgingDialog::soulPointsCall() { LuaScript::sendLuaPack("zhuangbeizhuling", "3,0,forgingDialog`7"); }

// Writes the balance on whichever soul tabs have been built and colours it on the inject tab. The
// amount needed is read back from the kSNeed label, so that label has to be up to date before this
// is called.
void forgingDialog::showSoulPoints()
{
    for (int id : {kSPoints, kRPoints})
        if (built_[id == kSPoints ? 2 : 3])
            if (auto l = getLabel(id)) l->setText(std::to_string(m_nSoleNum));
    // The comparison belongs to the inject tab; without it there is nothing to colour.
    if (!built_[2]) return;
    auto need = getLabel(kSNeed);
    auto pts = getLabel(kSPoints);
    if (need && pts) pts->setTextColor(m_nSoleNum > bits::leadingInt(need->text()) ? kEnough : kShort);
}

// Fills the inject page for an item that setItembaseMsg has found to have a base and a soul limit
// above 0. The preview changes only the soul level; the strengthen level is the item's own in both
// texts.
void forgingDialog::setSoulItem(const stItem& item)
{
    const stItemBase& b = *item.ItemBase;
    if (auto s = slot(kSoulSlot)) s->setitem(&item);
    if (auto p = getPanel(kSDetail)) p->setVisible(true);
    const int next = std::min(item.btSoulCount + 1, 12);
    fitText(kSCur, attributeText(item, item.btStrengCount, item.btSoulCount));
    fitText(kSNext, attributeText(item, item.btStrengCount, next));
    if (auto bar = getProgressbar(kSBar)) {
        // The limit is the item's own, which replaces the 12 shown while the page was empty.
        bar->setMaxValue(b.m_nInjectsoul);
        bar->setValue(item.btSoulCount);
    }
    if (auto l = getLabel(kSBarLabel)) l->setText(std::to_string(item.btSoulCount) + "/" + std::to_string(b.m_nInjectsoul));
    const bool full = item.btSoulCount == b.m_nInjectsoul;
    // The price is that of the level to be reached: an item at soul level 3 reads row 4. A full
    // item needs 0 and looks nothing up.
    const int need = full ? 0 : strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, next).getusesoul();
    if (auto l = getLabel(kSNeed)) l->setText(std::to_string(need));
    if (auto l = getLabel(kSFull)) l->setVisible(full);
    if (auto p = getPanel(kSNextParts)) p->setVisible(!full);
    // Uses the box that fitText stored above, so it has to come after the text is set.
    centreText(kSCur, full);
    // After kSNeed has its new value, because the balance's colour is judged against that label.
    showSoulPoints();
}

// Fills the recycle page for an item already checked by setItembaseMsg.
void forgingDialog::setRecycleItem(const stItem& item)
{
    const stItemBase& b = *item.ItemBase;
    if (auto s = slot(kRecycleSlot)) s->setitem(&item);
    if (auto p = getPanel(kRDetail)) p->setVisible(true);
    if (auto bar = getProgressbar(kRBar)) {
        bar->setMaxValue(b.m_nInjectsoul);
        bar->setValue(item.btSoulCount);
    }
    if (auto l = getLabel(kRBarLabel)) l->setText(std::to_string(item.btSoulCount) + "/" + std::to_string(b.m_nInjectsoul));
    // The return is read from the row of the current soul level. At level 0 there is nothing to
    // give back, so it is 0 without a lookup.
    const int back =
        item.btSoulCount > 0 ? strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, item.btSoulCount).getrecoverysoul() : 0;
    if (auto l = getLabel(kReturn)) l->setText(std::to_string(back));
}

// Sends the soul request for the item in the slot; reply 4 answers it. It passes the same gate as
// onStrengthen, so pressing one button also starts the gap for the other.
void forgingDialog::onSoulInject()
{
    auto s = slot(kSoulSlot);
    if (!s || !s->hasItem()) {
        notice(104);
        return;
    }
    if (!clickGapPassed(s->getStitem().getItemId2())) return;
    LuaScript::sendLuaPack("zhuangbeizhuling", "2," + s->getStitem().getItemId2() + ",forgingDialog`4");
    m_dwI64ID = s->getStitem().getItemId();
}

// Sends the recycle request. It has a gate key of its own instead of the shared gap, and a press
// while that key is held is dropped without a message.
void forgingDialog::onSoulRecycle()
{
    auto s = slot(kRecycleSlot);
    if (!s || !s->hasItem()) {
        notice(105);
        return;
    }
    // Answered by code 5.
    if (!actionGate()->enter(kSoulRecycleAction)) return;
    LuaScript::sendLuaPack("zhulinghuishou", "2," + s->getStitem().getItemId2() + ",forgingDialog`5");
    m_dwI64ID = s->getStitem().getItemId();
}

void forgingDialog::refreshBalances()
{
    // The money labels are on the inject tab, so there is nothing to update before it is built.
    if (!built_[2]) return;
    if (auto l = getLabel(kYb)) l->setText(std::to_string(yuanbao()));
    if (auto l = getLabel(kBindYb)) l->setText(std::to_string(me() ? me()->m_dwBindMoney : 0));
}

void forgingDialog::onDrawerToggle()
{
    // The drawer and its toggle move together. From a resting x of 1079 an open drawer goes to
    // 779, and closing it brings it back to exactly 1079.
    drawerOpen_ = !drawerOpen_;
    // From the layout's places, not from where the slide has got to: a tap
    // during a slide sends both back to their ends, not beside them.
    for (int i : {0, 1})
        if (auto c = getComponent(i == 0 ? kDrawer : kDrawerToggle))
            c->moveTo(drawerHomeX_[i] - (drawerOpen_ ? kDrawerShift : 0), c->y());
}

// Row 0 buys the first quick-buy item, any other value the second. The balances are redrawn at
// once and again with each reply that OnScriptMsg handles.
void forgingDialog::onBuy(int row)
{
    // Paid in yuanbao (digit 1).
    AttributeTrack::quickBuy(*actionGate(), kSoulItems[row == 0 ? 0 : 1], 1);
    refreshBalances();
}

void forgingDialog::onTopUp()
{
    // This window is closed before the top-up dialog is opened.
    control::getme().ClosethisDialog(this);
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void forgingDialog::onClose() { control::getme().ClosethisDialog(this); }

void forgingDialog::dispose()
{
    // The worn page keeps only HERO_COUNT of the frames in the sheet, so the full list is handed
    // over here, before the base class takes the window down.
    growth::disposeAside(frames_);
    VzDialog::dispose();
}

} // namespace client
