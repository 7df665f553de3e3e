/*
 * Fills two pop-ups about an activity: a detail for a calendar row and a tip for a table row. Each
 * is held in a static instance that getme() provides and the registered script makers return.
 * Setting an activity rewrites the texts, removes the award slots of the previous one and builds
 * new ones, which slots_ records so that dispose can remove them too. The detail also places its
 * panels by the height of the introduction and closes when its touch layer is tapped.
 */
#include "ui/active/ActivityDialogs.h"

#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/Brov_Main.h"
#include "core/mydb_gamecfg.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/active/ActivityElement.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/yunhub/AwardDefs.h"

namespace client {

namespace {

constexpr const char* kDetail = "ActivityDetailDialog";
constexpr const char* kTip = "ActiveTipDialog";

// The slot comes back without a parent: the caller adds it to a panel and records it in slots_ for
// later removal.
std::shared_ptr<itembox> awardSlot(int id, int count)
{
    auto s = std::make_shared<itembox>();
    s->init();
    s->isShowOpera = false;
    s->setItemIdandCount(id, count, 0, 0, 0);
    return s;
}

} // namespace

// ---------------------------------------------------------------- detail

ActivityDetailDialog& ActivityDetailDialog::getme()
{
    bits::makeSingle(instance, kDetail, "activityDetail");
    return *instance;
}

void ActivityDetailDialog::registerMaker()
{
    LuaScript::registerDialog(kDetail, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void ActivityDetailDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto p = getPanel(ICON)) p->setTouchable(false);
    for (int id : {NAME, TIME})
        if (auto l = getLabel(id)) {
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
        }
    if (auto p = getPanel(AWARD_CELL)) p->setVisible(false);
    // setActivity moves both panels, so their starting positions are kept here; each activity is
    // laid out from them and not from where the last one left the panels.
    if (auto p = getPanel(LEVEL_PANEL)) levelY_ = p->y();
    if (auto p = getPanel(BELOW_PANEL)) belowY_ = p->y();
    // Touches around the detail land on a layer the size of the stage and
    // close it, so that no second row can be tapped underneath.
    const float sw = float(Brov_Main::StageWidth), sh = float(Brov_Main::StageHeight);
    auto layer = platform::Quad::create(sw, sh, 0x00000000);
    layer->setPosition(-x(), -y());
    // The layer goes just below the topmost child, which stays in front of it; a dialog without
    // children takes it at index 0.
    addChildAt(layer, numChildren() > 0 ? numChildren() - 1 : 0);
    // The listener belongs to the layer, so a shared pointer to the layer inside it would make the
    // layer keep itself alive.
    std::weak_ptr<platform::DisplayObject> weak = layer;
    layer->addEventListener(platform::EventType::Touch, [this, weak](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        auto l = weak.lock();
        if (t && l && t->getTouch(l.get(), platform::TouchPhase::Ended)) closeFromLayer();
    });
    layer_ = layer;
}

void ActivityDetailDialog::closeFromLayer()
{
    control::getme().ClosethisDialog(this);
    control::getme().setBGpanelVisible(true); // the calendar underneath keeps its cover
}

void ActivityDetailDialog::setActivity(const std::shared_ptr<ActivityElement>& row)
{
    if (!row) return;
    row_ = row;
    const BdfRow& tbl = row->tblData();
    if (auto l = getLabel(NAME)) l->setText(tbl.getText("name"));
    if (auto l = getLabel(TIME)) l->setText(row->dailyTime());
    float below = belowY_;
    auto timePanel = getPanel(TIME_PANEL);
    if (row->type() == ActivityElement::TYPE_DAILY) {
        if (timePanel) timePanel->setVisible(false);
        // The time panel is hidden for a daily activity, so the level panel moves up into its
        // place.
        if (auto p = getPanel(LEVEL_PANEL); p && timePanel) p->setPosition(p->x(), timePanel->y());
    } else {
        if (timePanel) {
            timePanel->setVisible(true);
            if (auto l = timePanel->getLabel(TIME_TEXT)) l->setHtmlText(tbl.getText("time"));
        }
        // Undoes the move made for a daily activity that the same dialog may have shown before.
        if (auto p = getPanel(LEVEL_PANEL)) p->setPosition(p->x(), levelY_);
    }
    if (auto p = getPanel(LEVEL_PANEL))
        if (auto l = p->getLabel(LEVEL_TEXT)) l->setHtmlText(tbl.getText("levelDes"));
    if (auto p = getPanel(INTRO_PANEL)) {
        if (auto l = p->getLabel(INTRO)) {
            l->setWordWrap(true);
            l->setHVAlign("left");
            l->setAutoSize(platform::TextAutoSize::Vertical);
            l->setHtmlText(tbl.getText("introduce"));
            // Measured once the text is set, because the height depends on it: a panel at y 100
            // with a text 55.5 high gives floor(153.5) = 153. Without the intro label the panel
            // below goes back to belowY_.
            below = std::floor(p->y() + l->gettextBounds().height - 2);
        }
    }
    auto belowPanel = getPanel(BELOW_PANEL);
    if (belowPanel) belowPanel->setPosition(belowPanel->x(), below);
    if (belowPanel)
        if (auto l = belowPanel->getLabel(LIVENESS)) l->setText(tbl.getText("liveness"));
    clearSlots();
    const std::string icon = tbl.getText("icon");
    if (!icon.empty())
        if (auto holder = getPanel(ICON)) {
            auto s = awardSlot(award::intOr(icon, 0), 1);
            holder->addChild(s);
            slots_.push_back(s);
        }
    auto awards = belowPanel ? belowPanel->getPanel(AWARDS) : nullptr;
    auto tmpl = getPanel(AWARD_CELL);
    const std::string list = tbl.has("award") ? tbl.getText("award") : std::string();
    float x = 0;
    for (const auto& entry : bits::cut(list, '#')) {
        if (entry.empty()) continue;
        const auto parts = bits::cut(entry, '=');
        const int id = award::intOr(parts[0], 0);
        // "101=5#102" gives item 101 with count 5 and item 102 with count 1; "101=" also means a
        // count of 1.
        const int count = parts.size() > 1 && !parts[1].empty() ? award::intOr(parts[1], 1) : 1;
        auto cell = std::make_shared<VzPanel>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        auto s = awardSlot(id, count);
        cell->addChild(s);
        cell->setPosition(x, 0);
        // With a template 60 wide the cells start at 0, 60 + AWARD_GAP, 2 * (60 + AWARD_GAP) and
        // so on.
        x += (tmpl ? tmpl->width() : itembox::SIZE) + AWARD_GAP;
        if (awards) awards->addChild(cell);
        else addChild(cell);
        slots_.push_back(s);
        cells_.push_back(cell);
    }
}

void ActivityDetailDialog::updateDailyTime()
{
    // row_ does not keep the calendar row alive, so a row that has gone is skipped and the label
    // keeps its last text.
    auto row = row_.lock();
    if (!row || row->type() != ActivityElement::TYPE_DAILY) return;
    if (auto l = getLabel(TIME)) l->setText(row->dailyTime());
}

void ActivityDetailDialog::clearSlots()
{
    // Award slots sit inside cells and are removed before them; the icon's slot is in slots_ as
    // well but has no cell.
    for (auto& s : slots_)
        if (s) s->removeFromParent(true);
    for (auto& c : cells_)
        if (c) c->removeFromParent(true);
    slots_.clear();
    cells_.clear();
}

void ActivityDetailDialog::dispose()
{
    // A second call returns here. The slots and the layer are removed before the base class
    // disposes of the rest.
    if (isDisposed()) return;
    clearSlots();
    if (layer_) layer_->removeFromParent(true);
    layer_.reset();
    VzDialog::dispose();
}

// ---------------------------------------------------------------- tip

ActiveTipDialog& ActiveTipDialog::getme()
{
    bits::makeSingle(instance, kTip, "activeTipDialog");
    return *instance;
}

void ActiveTipDialog::registerMaker()
{
    LuaScript::registerDialog(kTip, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    hud::registerCall("ActiveTipDialog.setInfo", [](const hud::Fields& f) {
        if (f.empty()) return;
        const auto id = award::int32(f[0]);
        const BdfRow row = id ? mydb_gamecfg::mydb_time_activity_get(*id) : BdfRow();
        // getme() is reached only with a row that was found, so an id without one neither creates
        // the dialog nor changes what it shows.
        if (row) getme().setInfo(row);
    });
}

void ActiveTipDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { control::getme().ClosethisDialog(this); });
    if (auto b = getButton(ENTER)) b->addActionListener([this](platform::Event&) { enter(); });
    if (auto l = getLabel(INTRO)) {
        l->setWordWrap(true);
        l->setHVAlign("left");
        l->m_TextField().setLeading(6);
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    if (auto l = getLabel(NAME)) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
}

void ActiveTipDialog::setInfo(const BdfRow& row)
{
    row_ = row;
    if (auto l = getLabel(NAME)) l->setText(row.getText("name") + "：");
    if (auto l = getLabel(INTRO)) l->setHtmlText("\t" + row.getText("introduce"));
    // The old slots go before the check for an empty list, so an activity without awards shows
    // none left over from the previous one.
    for (auto& s : slots_)
        if (s) s->removeFromParent(true);
    slots_.clear();
    auto parent = getPanel(AWARD_PARENT);
    auto panel = parent ? parent->getPanel(AWARD_PANEL) : nullptr;
    const std::string list = row.getText("award");
    if (list.empty()) return;
    for (const auto& entry : bits::cut(list, '#')) {
        // An entry may carry a count after "="; the tip shows the item alone.
        auto s = awardSlot(award::intOr(bits::cut(entry, '=')[0], 0), 1);
        s->HideEffect(true);
        // slots_ grows only after this line, so its size is the index of the slot being placed: 0
        // for the first, 1 for the second.
        s->setPosition(float(slots_.size()) * (ITEM_WIDTH + ITEM_GAP), 0);
        if (panel) panel->addChild(s);
        else addChild(s);
        slots_.push_back(s);
    }
    const float n = float(slots_.size());
    if (panel && parent && n > 0) {
        // Three items take three widths and two gaps. The panel is then centred in its parent: 180
        // wide within 300 gives x = (300 - 180) / 2 = 60.
        panel->setWidth(n * ITEM_WIDTH + (n - 1) * ITEM_GAP);
        panel->setPosition((parent->width() - panel->width()) / 2, panel->y());
    }
}

void ActiveTipDialog::enter()
{
    // The activity is entered while the dialog is still open and holds row_. Without a row nothing
    // is entered, but the dialog closes all the same.
    if (row_) ActivityElement::enterActivity(row_);
    control::getme().ClosethisDialog(this);
}

void ActiveTipDialog::dispose()
{
    if (isDisposed()) return;
    for (auto& s : slots_)
        if (s) s->removeFromParent(true);
    slots_.clear();
    VzDialog::dispose();
}

} // namespace client
