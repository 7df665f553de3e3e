/*
 * Runs the shop dialog: a grid of catalogue entries by tab, a purchase panel and the way to the
 * top-up dialog. A tap on a cell's buy button hands its entry to setBuyItem, which fills the
 * panel. Buttons, slider and typed entry all change the same buyCount through setCount, which also
 * redraws the total. onBuy sends the purchase and hides the panel; the result arrives separately
 * as a message. Cells are pooled between tabs and live until dispose.
 */
#include "ui/mall/malldialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/VzFilter.h"
#include "network/Struct.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MsgDef/MallMessages.h"

namespace client {

namespace {

// A null component or one that is not a button is ignored, so a layout without that button still
// loads.
void onTap(VzComponent* c, std::function<void()> fn)
{
    if (auto* b = dynamic_cast<VzButton*>(c)) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

} // namespace

// Null for an unknown cost type; the callers then leave the picture as it is.
const char* malldialog::costPicture(int costType)
{
    switch (costType) {
    case 1: return "shop_pic_texj";
    case 2: return "shop_pic_texk";
    case 3: return "shop_pic_texbk";
    case 4: return "shop_pic_texbj";
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- cell

mallitemcell::mallitemcell(VzComponent& tmpl)
{
    bits::cloneRow(*this, tmpl);
    setVisible(true);
    m_box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    m_box->init();
    m_box->isShowOpera = false;
    m_box->bagSetIconBg("shop_tex_h_1");
    if (auto h = bits::find<VzComponent>(*this, 41)) h->addChild(m_box);
    if (auto l = bits::find<VzLabel>(*this, 40)) l->setNativeFilter({VzFilter::nameNativeFilter});
    if (auto l = bits::find<VzLabel>(*this, 43)) {
        l->setHAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    // Registered once per cell: onBuy reads m_entry at the tap, so a cell reused for another entry
    // needs no new listener.
    if (auto b = bits::find<VzButton>(*this, 44)) b->addActionListener([this](platform::Event&) { onBuy(); });
}

void mallitemcell::setInfo(const MallAllDatas::Entry& e)
{
    m_entry = e;
    if (auto row = mydb_gamecfg::mydb_item_base_map_get(e.dwItemid))
        if (auto l = bits::find<VzLabel>(*this, 40)) {
            l->setText(row->name);
            l->setTextColor(row->namecolor);
        }
    if (const char* pic = malldialog::costPicture(e.btCostType))
        if (auto p = bits::find<VzComponent>(*this, 42)) p->setBgImage(pic, "1");
    if (auto l = bits::find<VzLabel>(*this, 43)) l->setText(std::to_string(e.dwPrices));
    m_box->setItemIdandCount(e.dwItemid, e.nMinCount);
}

// The purchase starts at a count of 1. nMinCount is only the number shown on the item's box and
// does not enter the total.
void mallitemcell::onBuy()
{
    if (malldialog::instance)
        malldialog::instance->setBuyItem(m_entry.dwItemid, 1, m_entry.btType, m_entry.btCostType, m_entry.dwPrices,
                                         m_entry.nMinCount);
}

void mallitemcell::dispose()
{
    if (m_box) m_box->dispose();
    m_box.reset();
    VzPanel::dispose();
}

// ---------------------------------------------------------------- dialog

malldialog& malldialog::getme()
{
    if (!instance) {
        instance = std::make_shared<malldialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void malldialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void malldialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    onTap(getButton(CLOSE).get(), [this] {
        if (control::instance) control::instance->ClosethisDialog(this);
        else Close();
    });
    for (int id : {TAB1, TAB2, TAB3, TAB4}) onTap(getButton(id).get(), [this, id] { onTabButton(id); });
    onTap(getButton(CHARGE).get(), [] { onCharge(); });
    onTap(getButton(BUY).get(), [this] { onBuy(); });
    onTap(getButton(BUY_CLOSE).get(), [this] { hideBuyPanel(); });
    onTap(getButton(MINUS).get(), [this] { onMinus(); });
    onTap(getButton(PLUS).get(), [this] { onPlus(); });
    showBalances();
    // Held weakly so that dispose removes the listener from the very control it was added to, even
    // if control::instance has changed or gone by then.
    m_goldSource = control::instance;
    if (control::instance)
        m_goldListener = control::instance->addEventListener(control::GOLD_EVENT, [](platform::Event&) {
            if (instance) instance->showBalances();
        });
    hideBuyPanel();
    if (auto track = getProgressbar(TRACK)) {
        track->setMaxValue(100);
        track->setValue(100);
    }
    if (auto thumb = getButton(THUMB)) {
        // The listener captures a raw pointer: a shared one, stored in the thumb's own listener,
        // would keep the thumb alive for good.
        VzButton* self = thumb.get();
        thumb->addEventListener(platform::EventType::Touch, [this, self](platform::Event& e) {
            auto* te = dynamic_cast<platform::TouchEvent*>(&e);
            if (!te) return;
            auto t = te->getTouch(self);
            if (!t) return;
            if (t->phase == platform::TouchPhase::Began) thumbBegan();
            else if (t->phase == platform::TouchPhase::Moved) thumbMoved(t->globalX - t->previousGlobalX);
            else if (t->phase == platform::TouchPhase::Ended) thumbEnded();
        });
    }
    if (auto e = getEdit(COUNT_EDIT)) {
        e->setRestrict("0-9");
        e->setMaxChar(4);
        e->setTextAlign("center");
        // Each key the player types reports itself, so the count, the total
        // and the purchase follow the entry.
        e->setIsTextChange(true);
        e->addEventListener(VzEdit::Change, [this](platform::Event&) { onCountTyped(); });
        e->addEventListener(VzEdit::FocusOut, [this](platform::Event&) { showEntry(); });
    }
    if (auto p = getPanel(87)) p->setTouchable(false);
    if (auto tmpl = getPanel(CELL_TEMPLATE)) {
        // m_template keeps the panel alive once it leaves the layout, where it serves only as the
        // pattern for new cells. Being detached, it needs its own dispose.
        m_template = tmpl;
        tmpl->removeFromParent();
    }
    if (auto sheet = getTouchSheet(GRID)) sheet->setCross(false);
    showTab(1);
}

void malldialog::showBalances()
{
    const MainPlayer& me = Game::mainPlayer();
    const std::pair<int, int64_t> shown[] = {
        {GOLD, me.m_dwGold}, {MONEY, me.m_dwMoney}, {BIND_GOLD, me.m_dwBindGold}, {BIND_MONEY, me.m_dwBindMoney}};
    for (const auto& [id, v] : shown)
        if (auto l = getLabel(id)) {
            l->setHAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
            l->setText(std::to_string(v));
        }
}

void malldialog::onTabButton(int id)
{
    // The panel still holds an entry of the tab being left, so it closes before the grid changes.
    hideBuyPanel();
    tabtyep = id == TAB1 ? 1 : id == TAB3 ? 3 : id == TAB2 ? 2 : 4;
    showTab(tabtyep);
}

// Moves the current cells to the pool, then fills the grid from the catalogue as it stands now;
// without a catalogue the tab stays empty. New cells are made only when the pool runs out.
void malldialog::showTab(int tab)
{
    auto sheet = getTouchSheet(GRID);
    for (auto& c : m_cells) {
        c->removeFromParent();
        mCellPool.push_back(c);
    }
    m_cells.clear();
    if (!m_template) return;
    const float w = m_template->width() + 10, h = m_template->height() + 10;
    for (const MallAllDatas::Entry& e : MallAllDatas::getitemsBytype(tab)) {
        std::shared_ptr<mallitemcell> cell;
        if (!mCellPool.empty()) {
            cell = mCellPool.back();
            mCellPool.pop_back();
        } else {
            cell = std::make_shared<mallitemcell>(*m_template);
        }
        cell->setInfo(e);
        const size_t i = m_cells.size();
        // Cells fill row by row: index COLUMNS - 1 ends the first row and index COLUMNS starts the
        // second. The pitch is the template's size plus a gap of 10.
        cell->setPosition(float(i % COLUMNS) * w, float(i / COLUMNS) * h);
        if (sheet) sheet->addChild(cell);
        m_cells.push_back(cell);
    }
}

void malldialog::setBuyItem(int id, int count, int tab, int costType, uint32_t price, int itemCount)
{
    if (auto p = getPanel(BUY_PANEL)) p->setVisible(true);
    // The price must be stored before setCount, which multiplies by it for the total.
    _prices = price;
    _buyID = id;
    _buybtType = tab;
    _buyCostType = costType;
    setCount(count);
    if (!m_cItem) {
        m_cItem = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
        m_cItem->init();
        if (auto h = getPanel(BUY_HOLDER)) h->addChild(m_cItem);
    }
    m_cItem->setItemIdandCount(id, itemCount);
    if (auto l = getLabel(BUY_NAME))
        if (auto row = mydb_gamecfg::mydb_item_base_map_get(id)) {
            l->setText(row->showname());
            l->setTextColor(row->namecolor);
        }
    placeThumb();
    if (const char* pic = costPicture(costType))
        if (auto p = getPanel(COST_PIC)) p->setBgImage(pic, "1");
}

// Stores the count as given, so callers keep it in range. It moves neither the slider nor the
// entry; placeThumb and showEntry do that.
void malldialog::setCount(int count)
{
    buyCount = count;
    if (auto l = getLabel(TOTAL)) {
        l->setHAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
        // The product is taken in 64 bits: 100 pieces at 50000000 cost 5000000000, more than 32
        // bits hold.
        l->setText(std::to_string(int64_t(count) * _prices));
        if (auto line = getPanel(PRICE_LINE)) {
            line->setWidth(l->x() + l->width());
            if (auto* parent = dynamic_cast<VzComponent*>(line->parent()))
                line->setPosition((parent->width() - line->width()) / 2, line->y());
        }
    }
}

void malldialog::showEntry()
{
    if (auto e = getEdit(COUNT_EDIT)) e->setText(std::to_string(buyCount));
}

void malldialog::onMinus()
{
    setCount(std::clamp(buyCount - 1, MIN_COUNT, MAX_COUNT));
    placeThumb();
    showEntry();
}

void malldialog::onPlus()
{
    setCount(std::clamp(buyCount + 1, MIN_COUNT, MAX_COUNT));
    placeThumb();
    showEntry();
}

// Takes a count, not a pixel position, and cuts off the fraction, so 37.9 becomes 37. The thumb is
// not moved here: a drag has already placed it, and placeThumb does so after this call.
void malldialog::setSliderValue(double v, bool inEntry)
{
    v = std::clamp(v, double(MIN_COUNT), double(MAX_COUNT));
    if (auto track = getProgressbar(TRACK)) track->setValue(v);
    setCount(int(v));
    if (inEntry) showEntry();
}

float malldialog::trackLeft() const
{
    auto track = const_cast<malldialog*>(this)->getProgressbar(TRACK);
    return track ? track->x() : 0;
}

float malldialog::trackWidth() const
{
    auto track = const_cast<malldialog*>(this)->getProgressbar(TRACK);
    // Without a track the width is 100 rather than 0, because thumbMoved divides by it.
    return track ? track->width() : 100;
}

float malldialog::thumbCentre() const
{
    auto thumb = const_cast<malldialog*>(this)->getButton(THUMB);
    return thumb ? thumb->x() + thumb->width() / 2 : 0;
}

// Puts the thumb where buyCount belongs, after setSliderValue has brought that count into range.
void malldialog::placeThumb(bool inEntry)
{
    setSliderValue(buyCount, inEntry);
    auto thumb = getButton(THUMB);
    if (!thumb) return;
    const float left = trackLeft(), w = trackWidth();
    // With the track at 10, a width of 200 and a count of 25, the centre is 10 + 200 * 25 / 100 =
    // 60; a thumb 20 wide then sits at 50. The lower bound is one hundredth of the track, the
    // place of count 1.
    const float centre = std::clamp(left + w * float(buyCount) / MAX_COUNT, left + w * 0.01f, left + w);
    thumb->setPosition(centre - thumb->width() / 2, thumb->y());
}

void malldialog::thumbBegan() { state = 1; }

// Moves the thumb by the finger's step and derives the count from its new centre. Only a drag
// opened by thumbBegan counts.
void malldialog::thumbMoved(float dx)
{
    if (state != 1) return;
    auto thumb = getButton(THUMB);
    if (!thumb) return;
    const float left = trackLeft(), w = trackWidth();
    const float leftStop = left + w * 0.01f, rightStop = left + w;
    const float centre = thumbCentre();
    // The sign of dx is tested too, so a thumb resting on a stop can still be dragged away from
    // it.
    if (dx < 0 && centre + dx <= leftStop) {
        thumb->setPosition(leftStop - thumb->width() / 2, thumb->y());
        setSliderValue(MIN_COUNT);
        // Reaching a stop ends the drag until the next touch. Otherwise a finger that ran past the
        // end would pull the thumb back as soon as it turned round, while still away from it.
        state = 0;
        return;
    }
    if (dx > 0 && centre + dx >= rightStop) {
        thumb->setPosition(rightStop - thumb->width() / 2, thumb->y());
        setSliderValue(MAX_COUNT);
        state = 0;
        return;
    }
    thumb->setPosition(thumb->x() + dx, thumb->y());
    // With the track at 20 and a width of 200, a centre of 121 gives 50.5 and so count 50.
    // placeThumb is not used here: it would set the centre back to 120, and slow drags of one
    // pixel would never advance.
    setSliderValue((thumbCentre() - left) / w * 100);
}

void malldialog::thumbEnded() { state = 0; }

void malldialog::onCountTyped()
{
    auto e = getEdit(COUNT_EDIT);
    if (!e) return;
    const std::string t = e->text();
    int v = 0;
    // An empty text leaves v at 0, which the clamp below turns into a count of 1.
    std::from_chars(t.data(), t.data() + t.size(), v);
    // The entry takes four digits; the count it stands for stays 1..100,
    // so the total shown and the count sent are the same number. A number
    // above the largest count is brought back to it in the entry at once;
    // an empty entry or 0 is left to be typed over, and shows the count
    // again when the player leaves the entry.
    setCount(std::clamp(v, MIN_COUNT, MAX_COUNT));
    // False keeps the slider update from writing the entry; otherwise an entry emptied for a new
    // number would fill with 1 before the next key.
    placeThumb(false);
    if (v > MAX_COUNT) showEntry();
}

void malldialog::onBuy()
{
    auto panel = getPanel(BUY_PANEL);
    // The panel is hidden after each purchase, so a second call before another entry is chosen
    // sends nothing.
    if (!panel || !panel->visible()) return;
    // The purchase carries the number the entry shows; an emptied entry is 0.
    int count = buyCount;
    if (auto e = getEdit(COUNT_EDIT)) {
        const std::string t = e->text();
        count = 0;
        std::from_chars(t.data(), t.data() + t.size(), count);
    }
    stMallBuyItemEncoder m;
    m.SetValue("dwBaseID", _buyID);
    m.SetValue("nCount", count);
    m.SetValue("btType", _buybtType);
    m.SetValue("btCostType", _buyCostType);
    m.send();
    m.Clear();
    // Closes without waiting for the server; MsgProc_Mall reports the outcome.
    hideBuyPanel();
}

void malldialog::hideBuyPanel()
{
    if (auto p = getPanel(BUY_PANEL)) p->setVisible(false);
}

std::string malldialog::totalText() const
{
    // The component getters are not const, hence the cast; nothing is changed through it.
    auto l = const_cast<malldialog*>(this)->getLabel(TOTAL);
    return l ? l->text() : std::string();
}

void malldialog::onCharge()
{
    // Checked before anything is closed, so a refused call leaves the shop open.
    if (gamemap::getme().checkShield()) return;
    control& hud = control::getme();
    // Closing may release the shop dialog, so nothing below uses instance; this method is static
    // and needs no object.
    if (instance) hud.ClosethisDialog(instance.get());
    hud.setBGpanelVisible(true);
    bool shown = false;
    try {
        shown = hud::openDialog("ChongZhiDialog");
    } catch (const std::exception& e) {
        // A top-up dialog that cannot be built fails like one that is missing.
        platform::logError("mall", std::string("opening the top-up dialog: ") + e.what());
    }
    // Takes back the background panel raised above, which would otherwise stay up with no dialog
    // over it.
    if (!shown) {
        alertdialogmanager::setAlertDialog(nullptr, bits::text("system", 213));
        hud.setBGpanelVisible(false);
    }
}

// Gives up the listener first, so no balance event reaches a dialog being taken apart, and the
// base class last.
void malldialog::dispose()
{
    if (auto c = m_goldSource.lock(); c && m_goldListener) c->removeEventListener(control::GOLD_EVENT, m_goldListener);
    m_goldListener = 0;
    for (auto& c : m_cells) c->dispose();
    // Pooled cells have left the sheet, so they are disposed here along with the shown ones.
    for (auto& c : mCellPool) c->dispose();
    m_cells.clear();
    mCellPool.clear();
    if (m_cItem) m_cItem->dispose();
    m_cItem.reset();
    if (m_template) m_template->dispose();
    m_template.reset();
    VzDialog::dispose();
}

} // namespace client
