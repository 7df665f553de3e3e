/*
 * Runs the synthesis window, from choosing a tab, a category and a recipe to sending the compose
 * request. showTab loads and groups the recipes, selectCategory fills the grid, and a tap on a
 * recipe leads through showselectonceEQ to showneedequiplst, which checks the ingredients against
 * the bag. That check sets the state onSYNSure relies on: nonees_ for a shortage, bagPick_ for
 * pieces picked by hand, and wantitmid_ as the permit to send. Closing the detail or sending a
 * request empties wantitmid_, so a new check has to come before the next request. A reply whose
 * first field is "1" plays the success effect and repeats the check if the detail is still open.
 */
#include "ui/strengthensystem/equipSynDialog.h"

#include <algorithm>
#include <cstdio>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/display/ColorFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

// Part of the listener key, so the timer started on load and the one started by setselect are told
// apart.
enum TimerSlot : int { kBuiltTimer = 1, kSelectTimer = 2 };
// Indexed from 0 while tabs count from 1: kTabs[0] is the button of tab 1.
constexpr int kTabs[] = {equipSynDialog::TAB1, equipSynDialog::TAB2, equipSynDialog::TAB3};
constexpr int kSuccessFrames = 8, kSuccessDelayMs = 70;

// Empty entries keep their place: "101", "" and "103" joined by a plus give "101++103".
std::string join(const std::vector<std::string>& v, char sep)
{
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += sep;
        out += v[i];
    }
    return out;
}

std::string colourMarkup(uint32_t rgb, const std::string& text)
{
    return "<font color=\"#" + hud::colourHex(rgb) + "\">" + text + "</font>";
}

void nameInColour(VzLabel* l, const std::shared_ptr<stItemBase>& base)
{
    if (!l) return;
    l->setText(base ? base->showname() : std::string());
    l->setTextColor(base ? base->namecolor : 0xFFFFFFu);
}

std::shared_ptr<itembox> displaySlot(int type)
{
    auto box = std::make_shared<itembox>(type);
    box->init();
    box->isShowOpera = false;
    return box;
}

// Without a template the cell stays a bare panel. The cells look up their controls by id and test
// for null, so they still work, just without those parts.
std::shared_ptr<VzPanel> fromTemplate(const std::shared_ptr<VzComponent>& tmpl, const std::shared_ptr<VzPanel>& cell)
{
    if (tmpl) bits::cloneRow(*cell, *tmpl);
    cell->setVisible(true);
    return cell;
}

} // namespace

// ---------------------------------------------------------------- cells

void equipsyn1cell::setinfo(std::vector<mydb_gamecfg::EquipSyn> r, std::string i)
{
    rows = std::move(r);
    index = std::move(i);
    // With no rows there is no first row to take texts from; the button then gets neither a
    // caption nor a listener.
    if (rows.empty()) return;
    const BdfRow& first = rows.front().row;
    caption = nametext = first.getText("fname");
    description = first.getText("dis");
    ftype = first.getText("ftype");
    if (auto b = bits::find<VzButton>(*this, equipSynDialog::CATEGORY_BUTTON)) {
        b->setText(caption);
        b->addActionListener([this](platform::Event&) {
            if (onSelect) onSelect(*this);
        });
    }
}

void equipsyn1cell::valueselect()
{
    if (auto b = bits::find<VzButton>(*this, equipSynDialog::CATEGORY_BUTTON)) b->Selected(true);
}

void equipsyn1cell::disselect()
{
    if (auto b = bits::find<VzButton>(*this, equipSynDialog::CATEGORY_BUTTON)) b->Selected(false);
}

bool equipsyn1cell::selected() const
{
    auto b = bits::find<VzButton>(*this, equipSynDialog::CATEGORY_BUTTON);
    return b && b->isSelected();
}

void equipsyn2cell::setinfo(const mydb_gamecfg::EquipSyn& r)
{
    row = r;
    box = displaySlot(itemboxContainerPanel::TYPE_NOTIP);
    box->isShowTip = false;
    // The tap is handled by the cell, whose listener is added below, so the item box is kept from
    // taking touches.
    box->setTouchable(false);
    box->setItemIdandCount(int(row.row.getInt("sid")), 1);
    if (auto h = bits::find<VzComponent>(*this, equipSynDialog::RECIPE_HOLDER)) h->addChild(box);
    nameInColour(bits::find<VzLabel>(*this, equipSynDialog::RECIPE_NAME).get(), row.itemBase);
    addEventListener(VzEvent::Triggered, [this](platform::Event&) {
        if (onTap) onTap(row);
    });
}

void equipsyn3cell::build()
{
    // The other methods of the slot use box without a null test, so build has to run first;
    // newSlot sees to that.
    box = displaySlot(itemboxContainerPanel::TYPE_RAPE);
    if (auto h = bits::find<VzComponent>(*this, equipSynDialog::SLOT_HOLDER)) h->addChild(box);
    cleaninfo();
    showinput(false);
    shownoHave(false);
}

void equipsyn3cell::setinfo(int itemId, int count, const std::string& instanceId)
{
    box->ClearImage();
    box->setItemIdandCount(itemId, count);
    box->setisSelect(false);
    box->setVisible(true);
    // The id of the bag piece in this slot. It is empty for an ingredient that comes from the
    // recipe, so hasinfo, not this id, tells whether the slot is filled.
    sperda = instanceId;
    hasinfo = true;
}

void equipsyn3cell::showinput(bool on)
{
    if (auto l = bits::find<VzComponent>(*this, equipSynDialog::SLOT_HINT)) l->setVisible(on);
}

void equipsyn3cell::shownoHave(bool on)
{
    if (auto l = bits::find<VzComponent>(*this, equipSynDialog::SLOT_NOT_OWNED)) l->setVisible(on);
    box->setIconGay(on);
}

void equipsyn3cell::setcount(const std::string& text) { box->changeCount2(text); }

void equipsyn3cell::cleaninfo()
{
    box->ClearImage();
    box->setVisible(false);
    hasinfo = false;
    sperda.clear();
}

bool equipsyn3cell::hintShown() const
{
    auto l = bits::find<VzComponent>(*this, equipSynDialog::SLOT_HINT);
    return l && l->visible();
}

bool equipsyn3cell::notOwnedShown() const
{
    auto l = bits::find<VzComponent>(*this, equipSynDialog::SLOT_NOT_OWNED);
    return l && l->visible();
}

// ---------------------------------------------------------------- the dialog

equipSynDialog& equipSynDialog::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

void equipSynDialog::registerMaker()
{
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
    // Works on an open window and does not create one, unlike the dialog maker above, which goes
    // through getme.
    hud::registerCall("equipSynDialog.setselect", [](const hud::Fields&) {
        if (instance) instance->setselect();
    });
}

equipSynDialog::~equipSynDialog()
{
    // The delayed tab press captures this, so its listener must not outlive the window. dispose
    // removes it too, which covers a window disposed of before it is destroyed.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void equipSynDialog::show(int id, bool on)
{
    if (auto c = bits::find<VzComponent>(*this, id)) c->setVisible(on);
}

void equipSynDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    categoryTemplate_ = bits::find<VzComponent>(*this, CATEGORY_TEMPLATE);
    recipeTemplate_ = bits::find<VzComponent>(*this, RECIPE_TEMPLATE);
    slotTemplate_ = bits::find<VzComponent>(*this, SLOT_TEMPLATE);
    // The templates leave the layout so that they are not shown themselves; the members keep them
    // alive for cloning.
    for (const auto& t : {categoryTemplate_, recipeTemplate_, slotTemplate_})
        if (t) t->removeFromParent();

    auto on = [this](int id, std::function<void()> fn) {
        // The listener holds its own copy of fn, since the parameter is gone by the time the
        // button is pressed.
        if (auto b = bits::find<VzButton>(*this, id)) b->addActionListener([fn](platform::Event&) { fn(); });
    };
    on(CLOSE, [this] { onClose(); });
    for (int t = 0; t < 3; ++t) on(kTabs[t], [this, t] { showTab(t + 1); });
    on(BACK, [this] { onbackMain(); });
    if (auto p = bits::find<VzComponent>(*this, BACKDROP))
        p->addEventListener(VzEvent::Triggered, [this](platform::Event&) { onbackMain(); });
    on(COMPOSE, [this] { onSYNSure(); });
    on(AUTOSELECT, [this] { autoselect(); });
    if (auto l = getLabel(DESCRIPTION)) {
        l->setHVAlign("topleft");
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    result_ = displaySlot(itemboxContainerPanel::TYPE_RAPE);
    if (auto h = bits::find<VzComponent>(*this, RESULT)) h->addChild(result_);
    show(DETAIL, false);
    show(PICKER, false);
    show(SUCCESS, false);
    // Taking the button out and adding it again makes it the last child, above the other controls.
    // The local pointer keeps it alive in between.
    if (auto b = getButton(CLOSE)) {
        b->removeFromParent();
        addChild(b);
    }

    // The window opens on the third tab.
    pressTab3Later(kBuiltTimer);
}

void equipSynDialog::pressTab3Later(int slot)
{
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(this, slot),
            [this](const StageTimerData&) {
                // Goes through the button's click, so it ends in showTab(3) by the listener set in
                // LoadokInit. If the third tab is already shown, showTab returns at once.
                if (auto b = getButton(TAB3)) b->onClick();
            },
            TAB_DELAY_MS, 1);
}

void equipSynDialog::setselect() { pressTab3Later(kSelectTimer); }

void equipSynDialog::showTab(int tab)
{
    if (tab == tab_ || tab < 1 || tab > 3) return;
    // Set before the list is built, because showequiplst compares and stores tab_ further down
    // this same call.
    tab_ = tab;
    for (int t = 0; t < 3; ++t)
        if (auto b = getButton(kTabs[t])) b->Selected(t + 1 == tab);

    auto found = cache_.find(tab);
    // A tab's rows are read and grouped on its first visit; later visits reuse the groups.
    if (found == cache_.end()) {
        const int job = Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 0;
        std::vector<Category> cats;
        for (auto& r : mydb_gamecfg::mydb_eqsyn_get_fftype(std::to_string(tab), job)) {
            const std::string f = r.row.getText("ftype");
            // Rows with the same ftype are collected even when they are not adjacent, and keep the
            // order they were read in.
            auto it = std::find_if(cats.begin(), cats.end(), [&f](const Category& c) { return c.ftype == f; });
            if (it == cats.end()) cats.push_back(Category{f, {std::move(r)}});
            else it->rows.push_back(std::move(r));
        }
        // Ordered by number rather than by text, so category 2 comes before 10. The stable sort
        // leaves categories with equal numbers in the order they were found.
        std::stable_sort(cats.begin(), cats.end(), [](const Category& a, const Category& b) {
            return bits::leadingInt(a.ftype) < bits::leadingInt(b.ftype);
        });
        found = cache_.emplace(tab, std::move(cats)).first;
    }

    auto sheet = getTouchSheet(CATEGORIES);
    if (sheet) sheet->Clear(true);
    categories_.clear();
    const std::vector<Category>& cats = found->second;
    for (size_t i = 0; i < cats.size(); ++i) {
        auto cell = std::make_shared<equipsyn1cell>();
        fromTemplate(categoryTemplate_, cell);
        cell->setPosition(0, float(i * CATEGORY_ROW));
        // The index joins tab and position, such as "3_0" for the first category of tab 3.
        // selectCategory uses it to tell the pressed cell from the rest.
        cell->setinfo(cats[i].rows, std::to_string(tab) + "_" + std::to_string(i));
        cell->disselect();
        cell->onSelect = [this](equipsyn1cell& c) { selectCategory(c); };
        if (sheet) sheet->addChild(cell);
        categories_.push_back(cell);
    }
    // The first category opens by itself, so the grid belongs to the new tab as soon as the tab
    // changes.
    if (!categories_.empty()) {
        selectCategory(*categories_.front());
        return;
    }
    // A tab with nothing for this job: an empty list and an empty grid.
    closeDetail();
    // Forgetting the shown category here makes the next showequiplst with a category number
    // rebuild the grid instead of taking it as already shown.
    ftype_.clear();
    ftypeTab_ = tab;
    recipes_.clear();
    if (auto g = getTouchSheet(GRID)) g->Clear(true);
    if (auto l = getLabel(CATEGORY_NAME)) l->setText("");
    if (auto l = getLabel(DESCRIPTION)) l->setHtmlText("");
}

void equipSynDialog::selectCategory(equipsyn1cell& cell)
{
    // Done first because showequiplst returns early for the category already shown; pressing that
    // category again still closes an open detail.
    onbackMain();
    showequiplst(cell.rows, cell.description, cell.ftype, cell.nametext);
    cell.valueselect();
    // Every other category of the list lets its button go.
    for (const auto& c : categories_)
        if (c->index != cell.index) c->disselect();
}

void equipSynDialog::showequiplst(const std::vector<mydb_gamecfg::EquipSyn>& rows, const std::string& description,
                                  const std::string& ftype, const std::string& name)
{
    // Categories of two tabs may share a number: the grid is the tab's and the number's.
    if (ftype == ftype_ && ftypeTab_ == tab_) return;
    closeDetail();
    ftype_ = ftype;
    ftypeTab_ = tab_;
    if (auto l = getLabel(DESCRIPTION)) l->setHtmlText(description);
    if (auto l = getLabel(CATEGORY_NAME)) l->setText(name);
    auto grid = getTouchSheet(GRID);
    if (grid) grid->Clear(true);
    recipes_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto cell = std::make_shared<equipsyn2cell>();
        fromTemplate(recipeTemplate_, cell);
        // Three to a row: recipe 4 is in column 1 of row 1, at 230, 130.
        cell->setPosition(float(i % 3) * RECIPE_W, float(i / 3) * RECIPE_H);
        cell->setinfo(rows[i]);
        cell->onTap = [this](const mydb_gamecfg::EquipSyn& r) { showselectonceEQ(r); };
        if (grid) grid->addChild(cell);
        recipes_.push_back(cell);
    }
}

void equipSynDialog::closeDetail()
{
    show(DETAIL, false);
    show(PICKER, false);
    // Without these, onSYNSure could still send the recipe whose detail was just closed.
    wantitmid_.clear();
    needonlyids_.clear();
}

void equipSynDialog::onbackMain() { closeDetail(); }

bool equipSynDialog::detailShown() const
{
    auto c = bits::find<VzComponent>(*this, DETAIL);
    return c && c->visible();
}

bool equipSynDialog::pickerShown() const
{
    auto c = bits::find<VzComponent>(*this, PICKER);
    return c && c->visible();
}

void equipSynDialog::showselectonceEQ(const mydb_gamecfg::EquipSyn& row)
{
    if (result_) result_->ClearImage();
    show(DETAIL, true);
    // Whether the picker is visible comes from the needbag field; whether it is filled is decided
    // by bagPick in showneedequiplst.
    show(PICKER, row.row.getText("needbag") == "1");
    showneedequiplst(row);
    if (result_) result_->setItemIdandCount(int(row.row.getInt("sid")), 1);
    if (auto l = getLabel(RESULT_NAME)) {
        l->setHtmlText(row.itemBase ? colourMarkup(row.itemBase->namecolor, row.itemBase->showname()) : std::string());
    }
}

std::shared_ptr<equipsyn3cell> equipSynDialog::newSlot()
{
    auto cell = std::make_shared<equipsyn3cell>();
    fromTemplate(slotTemplate_, cell);
    cell->build();
    return cell;
}

void equipSynDialog::showneedequiplst(const mydb_gamecfg::EquipSyn& row)
{
    // Keeps a copy so that OnScriptMsg can repeat the check after a reply. The old object is
    // destroyed here, so row must not refer to *cur_obj.
    cur_obj = std::make_unique<mydb_gamecfg::EquipSyn>(row);
    nonees_ = true;
    // Set on the assumption that the recipe can be sent; it is emptied again below if the
    // evaluation is not pending.
    wantitmid_ = row.row.getText("sid");
    needonlyids_.clear();
    if (auto area = bits::find<VzComponent>(*this, INGREDIENTS)) area->removeChildren(0, -1, true);
    slots_.clear();

    // Without a main player the check runs with a balance of 0.
    const int64_t yuanbao = Game::hasMainPlayer() ? Game::mainPlayer().m_dwMoney : 0;
    const eqsyn::Evaluation ev = eqsyn::evaluate(row.row, bag::m_cAllItemMap, yuanbao);
    for (const eqsyn::Slot& s : ev.slots) {
        auto cell = newSlot();
        // A slot without an item id stays empty, with hasinfo false, which is what onselectbagitem
        // looks for when it places a picked piece.
        if (s.itemId > 0) cell->setinfo(s.itemId, s.count, "");
        cell->showinput(s.hint);
        cell->shownoHave(s.notOwned);
        if (s.itemId > 0 && !s.tally.empty()) cell->setcount(s.tally);
        slots_.push_back(cell);
    }
    placeSlots();
    bagPick_ = ev.bagPick;
    if (ev.shortage) nonees_ = false;
    if (!ev.pending) wantitmid_.clear();
    else needonlyids_ = join(ev.ids, '+');
    if (bagPick_) showbageqbylvl(ev.tier);
}

void equipSynDialog::placeSlots()
{
    auto area = bits::find<VzComponent>(*this, INGREDIENTS);
    if (!area) return;
    const float w = slotTemplate_ ? slotTemplate_->width() : 110, h = slotTemplate_ ? slotTemplate_->height() : 120;
    const float aw = area->width(), ah = area->height();
    const size_t n = slots_.size();
    // One centred, two side by side, three as two over one, four as a square;
    // more in rows of four.
    const size_t perRow = n <= 2 ? n : n <= 4 ? 2 : 4;
    // Rounds up, so 5 slots at 4 a row take 2 rows. With no slots perRow is 0; the test avoids
    // dividing by it, and the loop below does not run.
    const size_t rows = perRow ? (n + perRow - 1) / perRow : 0;
    const float top = (ah - float(rows) * h) / 2;
    for (size_t i = 0; i < n; ++i) {
        const size_t r = i / perRow;
        // The last row may be short and is centred by its own count. Three slots 110 wide in an
        // area of 400 start at 90 in the first row and at 145 in the second.
        const size_t inRow = std::min(perRow, n - r * perRow);
        const float left = (aw - float(inRow) * w) / 2;
        slots_[i]->setPosition(left + float(i % perRow) * w, top + float(r) * h);
        area->addChild(slots_[i]);
    }
}

size_t equipSynDialog::pickerCells() const
{
    auto sheet = bits::find<VzTouchSheet>(*this, PICKER_SHEET);
    return sheet ? size_t(sheet->getContentNumChild()) : 0;
}

void equipSynDialog::showbageqbylvl(int tier)
{
    auto sheet = getTouchSheet(PICKER_SHEET);
    if (sheet) sheet->Clear(true);
    pieces_.clear();
    pieceIds_.clear();
    const auto pieces = eqsyn::eligiblePieces(bag::m_cAllItemMap, tier);
    // At least 21 cells, seven rows of three, are drawn so the grid looks complete with few
    // pieces; 23 pieces give 23 cells.
    const size_t cells = std::max(pieces.size(), size_t(PICKER_CELLS));
    for (size_t i = 0; i < cells; ++i) {
        auto cell = std::make_shared<VzPanel>();
        cell->setAtlas(m_AtlasName);
        cell->setSize(PICKER_PITCH, PICKER_PITCH);
        cell->setBgImage("eqsyn_tex_h", "1");
        cell->setPosition(float(i % PICKER_COLUMNS) * PICKER_PITCH, float(i / PICKER_COLUMNS) * PICKER_PITCH);
        if (i < pieces.size()) {
            auto box = displaySlot(itemboxContainerPanel::TYPE_NOTIP);
            box->isShowTip = false;
            box->setTouchable(false);
            box->setitem(pieces[i].get());
            box->setPosition((PICKER_PITCH - itembox::SIZE) / 2, (PICKER_PITCH - itembox::SIZE) / 2);
            cell->addChild(box);
            // The captured i is also the index into pieces_ and pieceIds_. That holds because the
            // pieces take the first cells and both lists are filled together; cells past the last
            // piece get no listener.
            cell->addEventListener(VzEvent::Triggered, [this, i](platform::Event&) { onselectbagitem(i); });
            pieces_.push_back(box);
            pieceIds_.push_back(pieces[i]->getItemId2());
        }
        if (sheet) sheet->addChild(cell);
    }
}

void equipSynDialog::onselectbagitem(size_t piece)
{
    if (piece >= pieces_.size()) return;
    itembox& box = *pieces_[piece];
    const std::string& id = pieceIds_[piece];
    // A second tap takes the piece back: its slot is found by the piece's id, emptied, and shows
    // the put-in hint again.
    if (box.isSelected) {
        box.setisSelect(false);
        for (const auto& s : slots_)
            if (s->sperda == id) {
                s->cleaninfo();
                s->showinput(true);
            }
        return;
    }
    for (const auto& s : slots_) {
        if (s->hasinfo) continue;
        // The first free slot takes the piece with a count of 1. The piece is marked as selected
        // once it has a slot, so when the slots are full the tap just shows the message.
        s->setinfo(box.getStitem().dwBaseID, 1, id);
        s->showinput(false);
        box.setisSelect(true);
        return;
    }
    setServerGlobalStringMsg(bits::text("system", 95), 6);
}

void equipSynDialog::autoselect()
{
    for (const auto& s : slots_) {
        if (s->hasinfo) continue;
        size_t next = 0;
        while (next < pieces_.size() && pieces_[next]->isSelected) ++next;
        if (next == pieces_.size()) return;
        // The piece goes to the first free slot, which is s, because the slots before it are
        // already filled. It also becomes selected, so the next round moves on to another piece.
        onselectbagitem(next);
    }
}

void equipSynDialog::onSYNSure()
{
    if (!nonees_) {
        setServerGlobalStringMsg(bits::text("system", 94), 6);
        return;
    }
    // Empty when the recipe is not ready, the detail was closed, or a request already went out, so
    // a second press sends nothing.
    if (wantitmid_.empty()) return;
    std::string ids;
    if (bagPick_) {
        bool picked = false;
        std::vector<std::string> fields;
        for (const auto& s : slots_) {
            // Empty slots are sent as empty fields so that each id keeps its slot position; one
            // picked piece is enough to go on.
            fields.push_back(s->sperda);
            picked = picked || !s->sperda.empty();
        }
        if (!picked) return;
        ids = join(fields, '+');
    } else {
        if (needonlyids_.empty()) return;
        ids = needonlyids_;
    }
    LuaScript::sendLuaPack("zhuangbeihecheng_sys",
                           std::string(NAME) + "`1," + wantitmid_ + "," + ftype_ + "," + ids);
    // Nothing more goes out until the ingredients are checked again.
    wantitmid_.clear();
    needonlyids_.clear();
}

void equipSynDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = bits::cut(fields[0], ',');
    if (f[0] != "1") return;
    if (auto a = getAnimation(SUCCESS)) {
        a->setBgImage("eqsyn_ok", std::to_string(kSuccessFrames));
        a->setDelay(kSuccessDelayMs);
        // The callback is handed to the animation itself; holding a strong pointer in it could
        // keep the animation alive through its own callback.
        std::weak_ptr<VzAnimation> weak = a;
        a->playOnce(true, [weak] {
            if (auto x = weak.lock()) x->setVisible(false);
        });
        a->start();
    }
    // Passes a temporary copy, because showneedequiplst replaces cur_obj and a reference to the
    // old object would dangle. The check runs against the bag as it is now and refills wantitmid_
    // if another round is possible.
    if (cur_obj && detailShown()) showneedequiplst(mydb_gamecfg::EquipSyn(*cur_obj));
    if (stUserSettingsEndecoder::settinginfo.boEfMusic())
        if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_synthesis", 0, std::nullopt, false);
}

void equipSynDialog::dispose()
{
    // Done before the base class takes the window apart, so a tab press still waiting cannot reach
    // a disposed window.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    VzDialog::dispose();
}

// Closing goes through control, which is handed this window, rather than disposing of it here.
void equipSynDialog::onClose() { control::getme().ClosethisDialog(this); }

} // namespace client
