/*
 * Runs a dialog with two pages, one that composes ornaments from materials and one that identifies
 * ornaments worn or carried. A category tap fills the recipe list, a recipe tap looks up its rows
 * for the player's job, and showing that recipe sets the fields the compose request is built from.
 * The identify page is built on its first visit; choosing a piece asks the server for its costs
 * and attributes, and a further request identifies it. Requests leave through LuaScript, and the
 * answers arrive in OnScriptMsg, which updates the page concerned.
 */
#include "ui/strengthensystem/Moshi.h"

#include <algorithm>
#include <map>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/strengthensystem/GrowthText.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "ornament";
// Both timers are registered under the dialog's pointer, so the slot number is what tells them
// apart; a new timer needs a number of its own.
enum TimerSlot : int { kFirstCategory = 1, kChoiceGuard = 2 };
// The display order of the attribute codes, used by position: code 1 is at 0, 22 at 6, 38 at 13.
// Codes 4, 6, 8, 10 and 12 are absent because DisplayDate folds them into the line of the code
// just below them.
constexpr int kOrder[] = {1, 3, 5, 7, 9, 11, 22, 24, 23, 25, 27, 36, 15, 38};
// The 83 is the frame size set in buildIdentifyPage, plus a gap of 18 across and 14 down, so the
// cells repeat every 101 and 97 units. Change the size in both places together.
constexpr float kCellStepX = 83 + 18, kCellStepY = 83 + 14;

// Replies may end early; a field past the end reads as empty, which the callers treat as not sent.
std::string field(const std::vector<std::string>& f, size_t at) { return at < f.size() ? f[at] : std::string(); }

// Gives an empty name for an id the item table does not have, so a caption still shows, just
// without the name.
std::string itemName(int id)
{
    const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    return base ? base->showname() : std::string();
}

} // namespace

// ---------------------------------------------------------------- cells

MoshiCell::MoshiCell(Moshi& owner, const VzComponent& tmpl) : owner_(owner)
{
    // The cast is needed because cloneRow takes a non-const reference. The dialog hands the same
    // template to each cell it makes, so nothing here may change it.
    bits::cloneRow(*this, const_cast<VzComponent&>(tmpl));
    setVisible(true);
}

std::shared_ptr<VzButton> MoshiCell::button() const { return bits::find<VzButton>(*this, Moshi::CATEGORY_BUTTON); }

void MoshiCell::setinfo(const std::string& name)
{
    index_ = name;
    if (auto b = button()) {
        b->setText(name);
        b->addActionListener([this](platform::Event&) { valueselect(); });
    }
}

// Goes through the dialog and not straight to the button, since the other categories must be
// released too. The first category is also chosen this way, by the timer set in LoadokInit.
void MoshiCell::valueselect() { owner_.selectCategory(*this); }

void MoshiCell::disselect()
{
    if (auto b = button()) b->Selected(false);
}

MoshiCell2::MoshiCell2(Moshi& owner, const VzComponent& tmpl) : owner_(owner)
{
    bits::cloneRow(*this, const_cast<VzComponent&>(tmpl));
    setVisible(true);
    addEventListener(VzEvent::Triggered, [this](platform::Event&) { onTap(); });
}

// The id serves twice: as an item id for the picture and name here, and as the recipe key in
// onTap. The text is kept as it came for the lookup; an id without an item row shows itself as the
// name.
void MoshiCell2::setinfo(const std::string& id)
{
    id_ = id;
    int base = 0;
    bits::exactInt(id, base);
    box_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    box_->init();
    box_->isShowTip = false;
    box_->isShowOpera = false;
    // The cell takes the tap, not the slot.
    box_->setTouchable(false);
    box_->setItemIdandCount(base, 1);
    if (auto h = bits::find<VzComponent>(*this, Moshi::RECIPE_SLOT)) h->addChild(box_);
    if (auto l = bits::find<VzLabel>(*this, Moshi::RECIPE_NAME)) {
        const auto row = mydb_gamecfg::mydb_item_base_map_get(base);
        l->setText(row ? row->showname() : id);
        if (row) l->setTextColor(row->namecolor);
    }
}

// The recipe depends on the job as well as the id, so the rows are fetched at each tap and not
// when the cell is made. Without a main player the lookup uses job 0.
void MoshiCell2::onTap()
{
    const int job = Game::hasMainPlayer() ? Game::mainPlayer().m_nJob : 0;
    const std::vector<BdfRow> rows = mydb_gamecfg::mydb_moshi_get_id(id_, job);
    // A recipe the table has not for this job shows nothing.
    if (rows.empty()) {
        platform::logWarn(kTag, "no recipe " + id_ + " for job " + std::to_string(job));
        return;
    }
    owner_.Composite(rows);
}

MoshiCell3::MoshiCell3(const VzComponent& tmpl)
{
    bits::cloneRow(*this, const_cast<VzComponent&>(tmpl));
    setVisible(true);
    box_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    box_->init();
    box_->isShowOpera = false;
    if (auto h = bits::find<VzComponent>(*this, Moshi::MATERIAL_SLOT)) h->addChild(box_);
}

// The slot shows stock against need, not an amount held: stock 3 and need 5 gives "3/5" and the
// short mark, while 5 and 5 gives "5/5" without it. The count text is set after the item, in place
// of the plain 1.
void MoshiCell3::setInfo(int itemId, int stock, int need)
{
    box_->setItemIdandCount(itemId, 1);
    box_->changeCount2(std::to_string(stock) + "/" + std::to_string(need));
    if (auto m = bits::find<VzComponent>(*this, Moshi::MATERIAL_SHORT)) m->setVisible(stock < need);
}

bool MoshiCell3::shortShown() const
{
    auto m = bits::find<VzComponent>(*this, Moshi::MATERIAL_SHORT);
    return m && m->visible();
}

// ---------------------------------------------------------------- the dialog

Moshi& Moshi::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

Moshi::~Moshi() = default;

// Null for an index outside 0 to 59, and for every index until the identify page has been built.
std::shared_ptr<itembox> Moshi::cell(int index) const
{
    return index >= 0 && index < kCells ? cells_[size_t(index)] : nullptr;
}

// A cell's parent is its frame, and the frame has a parent only while it sits in the sheet.
// Counting both levels therefore leaves out the frames set aside: 32 on the worn page, 60 on the
// bag page.
int Moshi::gridCells() const
{
    int n = 0;
    for (const auto& c : cells_)
        if (c && c->parent() && c->parent()->parent()) ++n;
    return n;
}

// Relies on the ornament subtypes being numbered without a break, both ends included. An item
// without its base row is no ornament.
bool Moshi::isOrnament(const stItem& item)
{
    return item.ItemBase && item.ItemBase->subtype >= stItem::EQUIP_DOULI && item.ItemBase->subtype <= stItem::EQUIP_ZHANGU;
}

void Moshi::notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

void Moshi::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto b = getButton(CLOSE)) b->addActionListener([this](platform::Event&) { onClose(); });
    if (auto b = getButton(TAB_COMPOSE)) b->addActionListener([this](platform::Event&) { selectTab(0); });
    if (auto b = getButton(TAB_IDENTIFY)) b->addActionListener([this](platform::Event&) { selectTab(1); });
    // The members keep hold of the templates, so they outlive their removal from the layout below
    // and can be cloned whenever a list is rebuilt. They must be fetched before they are taken
    // out.
    categoryTemplate_ = getComponent(CATEGORY_TEMPLATE);
    recipeTemplate_ = getComponent(RECIPE_TEMPLATE);
    materialTemplate_ = getComponent(MATERIAL_TEMPLATE);
    for (const auto& t : {categoryTemplate_, recipeTemplate_, materialTemplate_})
        if (t) t->removeFromParent();
    for (int id : {RESULT_EFFECT, IDENTIFY_EFFECT})
        if (auto a = getAnimation(id)) {
            a->setVisible(false);
            a->setTouchable(false);
        }
    for (int id : {COMPOSE_HELP_PANEL, IDENTIFY_HELP_PANEL, DETAIL, IDENTIFY_PAGE})
        if (auto c = getComponent(id)) c->setVisible(false);

    // The compose page: the categories, the first chosen on the next tick.
    growth::helpText(getLabel(COMPOSE_HELP_TEXT).get(), bits::text("moshi_text", 4));
    if (auto b = getButton(COMPOSE_HELP))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getComponent(COMPOSE_HELP_PANEL)) {
                p->setVisible(!p->visible());
                if (auto* parent = p->parent()) parent->setChildIndex(p.get(), parent->numChildren() - 1);
            }
        });
    if (auto b = getButton(COMPOSE)) b->addActionListener([this](platform::Event&) { compose(); }, COMPOSE_GAP_MS);
    result_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    result_->init();
    result_->isShowOpera = false;
    if (auto h = getComponent(RESULT_SLOT)) h->addChild(result_);
    auto list = getTouchSheet(CATEGORIES);
    if (list) list->Clear();
    const std::vector<std::string> names = bits::cut(bits::text("moshi_str", 1), '+');
    for (const std::string& name : names) {
        if (name.empty() || !categoryTemplate_) continue;
        auto c = std::make_shared<MoshiCell>(*this, *categoryTemplate_);
        c->setinfo(name);
        c->disselect();
        // The row comes from the cells made so far, at 0, 78, 156 and so on, so a skipped empty
        // name leaves no gap.
        c->setPosition(0, float(categories_.size() * CATEGORY_ROW));
        if (list) list->addChild(c);
        categories_.push_back(c);
    }
    if (auto b = getButton(TAB_COMPOSE)) b->Selected(true);
    if (StageEngine* e = StageEngine::current(); e && !categories_.empty())
        e->addStageEnterFrameListener(
            StageListenerKey(this, kFirstCategory),
            [this](const StageTimerData&) {
                if (!categories_.empty()) categories_.front()->valueselect();
            },
            1, 1);
    // A tap anywhere else on the dialog puts each help panel away.
    for (const auto& help : {std::pair{COMPOSE_HELP_PANEL, COMPOSE_HELP}, std::pair{IDENTIFY_HELP_PANEL, IDENTIFY_HELP}}) {
        // Copied for the callbacks, which run long after the loop variable is gone. They look the
        // controls up by id each time and so hold no pointer to them.
        const int pop = help.first, button = help.second;
        hideOnTapsElsewhere(*this, [this, button] { return getComponent(button); }, [this, pop] {
            if (auto p = getComponent(pop)) p->setVisible(false);
        });
    }
}

// Any value but 1 means the compose tab. The identify page must be built before it is shown,
// because showPage does nothing until then. Each call for that tab starts it afresh, dropping the
// earlier choice.
void Moshi::selectTab(int tab)
{
    tab_ = tab == 1 ? 1 : 0;
    if (auto b = getButton(TAB_COMPOSE)) b->Selected(tab_ == 0);
    if (auto b = getButton(TAB_IDENTIFY)) b->Selected(tab_ == 1);
    if (auto p = getComponent(COMPOSE_PAGE)) p->setVisible(tab_ == 0);
    if (auto p = getComponent(IDENTIFY_PAGE)) p->setVisible(tab_ == 1);
    if (tab_ == 1) {
        buildIdentifyPage();
        showIdentifyTab();
    }
}

// ---------------------------------------------------------------- compose

void Moshi::selectCategory(MoshiCell& cell)
{
    for (const auto& c : categories_)
        if (c.get() != &cell) c->disselect();
    if (auto b = cell.button()) b->Selected(true);
    // Change hides the detail view, and the recipe list is then shown again; together they undo
    // the swap Composite makes when a recipe opens.
    Change(cell.index());
    if (auto p = getComponent(RECIPE_LIST)) p->setVisible(true);
}

// Fills the recipe list from a text whose entries look like "name+id+id", separated by commas. The
// name must equal the category's name exactly; without a match the list stays empty, and of two
// entries with the same name only the first counts.
void Moshi::Change(const std::string& name)
{
    if (auto d = getComponent(DETAIL)) d->setVisible(false);
    if (auto l = getLabel(LIST_TITLE)) l->setText(name);
    // The old cells are disposed before the list lets go of them. This is sound during a tap on a
    // category, since the category cells live in a different list.
    for (const auto& r : recipes_) r->dispose();
    recipes_.clear();
    auto sheet = getTouchSheet(RECIPES);
    if (sheet)
        if (const auto& contents = sheet->getContents()) contents->setY(0);
    for (const std::string& entry : bits::cut(bits::text("moshi_str", 2), ',')) {
        const std::vector<std::string> f = bits::cut(entry, '+');
        if (f.empty() || f[0] != name) continue;
        for (size_t i = 1; i < f.size(); ++i) {
            if (f[i].empty() || !recipeTemplate_) continue;
            auto c = std::make_shared<MoshiCell2>(*this, *recipeTemplate_);
            c->setinfo(f[i]);
            // Places are counted over the cells made, three to a row: the fifth recipe has n = 4
            // and goes to column 1 of row 1. Empty ids take no place.
            const size_t n = recipes_.size();
            c->setPosition(float(n % RECIPE_COLS) * recipeTemplate_->width(),
                           float(n / RECIPE_COLS) * recipeTemplate_->height());
            if (sheet) sheet->addChild(c);
            recipes_.push_back(c);
        }
        break;
    }
}

// An id must be positive, while a count of 0 is accepted and is met by any stock.
// "101=5#102#103=0" gives (101, 5) and (103, 0), with a warning for the middle entry. The order is
// kept, and Composite depends on it.
std::vector<std::pair<int, int>> Moshi::costOf(std::string_view cost)
{
    std::vector<std::pair<int, int>> out;
    if (cost.empty()) return out;
    const std::vector<std::string> entries = bits::cut(cost, '#');
    for (const std::string& e : entries) {
        const std::vector<std::string> kv = bits::cut(e, '=');
        int id = 0, count = 0;
        if (kv.size() != 2 || !bits::exactInt(kv[0], id) || !bits::exactInt(kv[1], count) || id <= 0 || count < 0) {
            platform::logWarn(kTag, "a cost entry that is not id=count skipped: " + e);
            continue;
        }
        out.emplace_back(id, count);
    }
    return out;
}

// Shows the first row and derives from it all that compose sends: compositeID, clickID, data_ID
// and enough. It runs again after a compose reply, so everything from the previous showing is
// reset first. A call with no usable row changes nothing.
void Moshi::Composite(const std::vector<BdfRow>& rows)
{
    if (rows.empty() || !rows.front()) return;
    const BdfRow& row = rows.front();
    data_ID.clear();
    cur_obj = rows;
    clickID = row.getText("id");
    enough = true;
    for (const auto& m : materials_) m->dispose();
    materials_.clear();
    if (auto l = getLabel(RATE)) l->setText(row.getText("probability"));
    // Zeroed first, so that a field that is not a number cannot leave the previous recipe's result
    // in place.
    compositeID = 0;
    bits::exactInt(row.getText("acquisition"), compositeID);
    if (result_) result_->setItemIdandCount(compositeID, 1);

    const std::vector<std::pair<int, int>> cost = costOf(row.getText("cost"));
    auto holder = getComponent(MATERIALS);
    // Each material gets an equal share of the holder and is centred in it. With a width of 400,
    // four materials and a template of 80, the step is 100 and the cells start at 10, 110, 210 and
    // 310. An empty cost must not reach the division.
    const float step = holder && !cost.empty() ? holder->width() / float(cost.size()) : 0;
    std::vector<std::string> ids;
    for (size_t i = 0; i < cost.size(); ++i) {
        const auto [id, need] = cost[i];
        const int stock = bag::getItemCount(id, false);
        if (stock < need) enough = false;
        if (materialTemplate_) {
            auto c = std::make_shared<MoshiCell3>(*materialTemplate_);
            c->setInfo(id, stock, need);
            c->setPosition(step * float(i) + (step - materialTemplate_->width()) / 2, 0);
            if (holder) holder->addChild(c);
            materials_.push_back(c);
        }
        // The first two are the common materials the server takes by count;
        // from the third on it names the very pieces.
        if (i < 2) continue;
        const std::vector<std::string> held = bag::getitemOnlyids(id, false);
        // Takes one held piece per entry, the first, and names no piece twice. A material the
        // player lacks adds no id, but a need above zero has already cleared enough, so compose
        // will not send the shorter list.
        if (!held.empty() && std::find(ids.begin(), ids.end(), held.front()) == ids.end()) ids.push_back(held.front());
    }
    // The ids are joined by "+", since the comma already separates the fields of the request: two
    // pieces a and b become "a+b".
    for (const std::string& id : ids) data_ID += (data_ID.empty() ? "" : "+") + id;
    if (auto p = getComponent(RECIPE_LIST)) p->setVisible(false);
    if (auto d = getComponent(DETAIL)) d->setVisible(true);
}

// Uses what Composite worked out when the recipe was shown; the stock is not counted again here.
// Nothing is sent before a recipe has been opened.
void Moshi::compose()
{
    if (cur_obj.empty()) return;
    if (!enough) {
        notice("材料不足");
        return;
    }
    // The part after the dialog's name starts with 1 for a compose, then the result item, the
    // recipe id and the named pieces, as in "1,5001,5001,a+b". A recipe with at most two materials
    // ends in an empty last field.
    LuaScript::sendLuaPack("MoShiZhuangBeiHeCheng",
                           std::string(NAME) + "`1," + std::to_string(compositeID) + "," + clickID + "," + data_ID);
}

// ---------------------------------------------------------------- identify

void Moshi::buildIdentifyPage()
{
    if (identifyBuilt_) return;
    identifyBuilt_ = true;
    if (auto b = getButton(IDENTIFY_HELP))
        b->addActionListener([this](platform::Event&) {
            if (auto p = getComponent(IDENTIFY_HELP_PANEL)) {
                p->setVisible(!p->visible());
                if (auto* parent = p->parent()) parent->setChildIndex(p.get(), parent->numChildren() - 1);
            }
        });
    if (auto b = getButton(IDENTIFY)) b->addActionListener([this](platform::Event&) { identify(); }, IDENTIFY_GAP_MS);
    if (auto b = getButton(WORN)) b->addActionListener([this](platform::Event&) { showPage(0); });
    if (auto b = getButton(BAG)) b->addActionListener([this](platform::Event&) { showPage(1); });
    growth::helpText(getLabel(IDENTIFY_HELP_TEXT).get(), bits::text("moshi_text", 5));
    for (int id : {LEFT_TEXT, RIGHT_TEXT})
        if (auto l = getLabel(id)) {
            // Sizing both ways lets the label follow its text, which drawBox needs in order to
            // centre it.
            l->setAutoSize(platform::TextAutoSize::Both);
            l->m_TextField().setLeading(4);
        }
    slot_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
    slot_->init();
    slot_->isShowOpera = false;
    if (auto h = getComponent(IDENTIFY_SLOT)) h->addChild(slot_);
    auto grid = getTouchSheet(GRID);
    for (int i = 0; i < kCells; ++i) {
        auto frame = std::make_shared<VzPanel>();
        frame->setAtlas(m_AtlasName);
        frame->setSize(83, 83);
        frame->setBgImage("moshi_itemiconMc5", "1");
        // Four cells to a row: index 5 is column 1 of row 1, at 101, 97.
        frame->setPosition(float(i % kCols) * kCellStepX, float(i / kCols) * kCellStepY);
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_MOSHI);
        box->init();
        frame->addChild(box);
        // The box and its frame share one index. Filling works on the boxes, while showPage moves
        // the frames in and out of the sheet.
        cells_[size_t(i)] = box;
        frames_[size_t(i)] = frame;
        if (grid) grid->addChild(frame);
    }
    type_c = 1;
}

void Moshi::clearAttributes()
{
    for (int id : {LEFT_TEXT, RIGHT_TEXT})
        if (auto l = getLabel(id)) l->setHtmlText("");
}

void Moshi::showIdentifyTab()
{
    if (slot_) slot_->ClearImage();
    // Cleared before showPage runs, which would otherwise mark the old choice again.
    m_cCurSelectedItemID2.clear();
    clearAttributes();
    for (int id : {COST1, OWN1, COST2, OWN2})
        if (auto l = getLabel(id)) l->setText("0");
    showPage(0);
}

// Refills the grid from the worn pieces or the bag. A switch between the two keeps the chosen
// piece, which is marked again if it is on the new page.
void Moshi::showPage(int page)
{
    if (!identifyBuilt_) return;
    page_ = page == 1 ? 1 : 0;
    auto grid = getTouchSheet(GRID);
    // All 60 are emptied, those set aside included, so none returns later with an old piece in it.
    for (const auto& c : cells_) {
        c->ClearImage();
        c->setisSelect(false);
    }
    tmp_bagEqLocals.clear();
    // The worn page has 32 cells; the bag page takes back the 28 set aside.
    if (page_ == 0) {
        for (int i = kWornCells; i < kCells; ++i) {
            const auto& frame = frames_[size_t(i)];
            // Only a frame still in the sheet is taken out, so showing the worn page twice does
            // not set one aside twice. They are collected in index order, and putting them back at
            // the end restores the order of the grid.
            if (frame->parent()) {
                frame->removeFromParent();
                setAside_.push_back(frame);
            }
        }
    } else if (grid) {
        for (auto& f : setAside_) grid->addChild(f);
        setAside_.clear();
    }
    size_t n = 0;
    // Cells and ids advance together: entry k of tmp_bagEqLocals is the piece in cell k.
    // RefbagItem_single relies on this to find a cell. The loops below check n before each call,
    // which keeps it inside the array.
    auto put = [&](const stItem& it) {
        cells_[n]->setitem(&it);
        tmp_bagEqLocals.push_back(it.getItemId2());
        ++n;
    };
    if (page_ == 0) {
        for (const auto& it : characterDialog::getEquipArr().values()) {
            if (n >= size_t(kWornCells)) break;
            // The subtype range is not enough here: a piece worn in the wing place is left out as
            // well.
            if (it && isOrnament(*it) && it->location.btIndex != stItem::EQUIP_WING) put(*it);
        }
    } else {
        for (const auto& it : bag::m_cAllItemMap.values()) {
            if (n >= size_t(kCells)) break;
            if (it && it->ItemBase && it->ItemBase->type == stItem::ITEMTYPE_EQUIP && isOrnament(*it)) put(*it);
        }
    }
    if (grid)
        if (const auto& contents = grid->getContents()) contents->setY(0);
    if (auto b = getButton(WORN)) b->Selected(page_ == 0);
    if (auto b = getButton(BAG)) b->Selected(page_ == 1);
    if (!m_cCurSelectedItemID2.empty())
        for (const auto& c : cells_)
            if (c->hasItem() && c->getStitem().getItemId2() == m_cCurSelectedItemID2) c->setisSelect(true);
}

void Moshi::setItemboxSelect(const stItem& item)
{
    const std::string id = item.getItemId();
    for (const auto& c : cells_)
        if (c) c->setisSelect(c->hasItem() && c->getStitem().getItemId() == id);
}

// Chooses a piece and asks for its costs and attributes; the final 0 in the request only asks,
// where identify sends 1. A choice made within 1500 ms of the last one is refused with a notice,
// and the slot and the chosen id stay as they were.
void Moshi::setItemBaseMsg(const stItem& item)
{
    if (!identifyBuilt_ || !item.ItemBase) return;
    if (Selected) {
        notice(bits::text("xilian_str", 4));
        return;
    }
    Selected = true;
    // A single run that reopens the choice. It captures the dialog, which is why dispose removes
    // the listeners.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(StageListenerKey(this, kChoiceGuard), [this](const StageTimerData&) { Selected = false; },
                                      CHOICE_GUARD_MS, 1);
    slot_->setitem(&item);
    m_cCurSelectedItemID2 = item.getItemId2();
    LuaScript::sendLuaPack("MoShiZhuangBeiJianDing", std::string(NAME) + "`2," + m_cCurSelectedItemID2 + ",0");
    setItemboxSelect(item);
}

// Needs both a piece in the slot and its id. The id sent is the one remembered by setItemBaseMsg.
void Moshi::identify()
{
    if (!slot_ || !slot_->hasItem() || m_cCurSelectedItemID2.empty()) return;
    LuaScript::sendLuaPack("MoShiZhuangBeiJianDing", std::string(NAME) + "`2," + m_cCurSelectedItemID2 + ",1");
}

// Renews one piece in place without refilling the page. An id that is not on the shown page is
// ignored, as is a cell that now holds another piece; an emptied cell takes the piece back. The
// identify slot is renewed only if it holds the same piece.
void Moshi::RefbagItem_single(const stItem& item)
{
    if (!identifyBuilt_) return;
    const std::string id = item.getItemId2();
    const auto at = std::find(tmp_bagEqLocals.begin(), tmp_bagEqLocals.end(), id);
    if (at == tmp_bagEqLocals.end()) return;
    const auto& c = cells_[size_t(at - tmp_bagEqLocals.begin())];
    if (c->hasItem() && c->getStitem().getItemId2() != id) return;
    c->setitem(&item);
    if (slot_ && slot_->hasItem() && slot_->getStitem().getItemId2() == id) slot_->setitem(&item);
}

// ---------------------------------------------------------------- attribute lists

int Moshi::Sorting(int code)
{
    const auto it = std::find(std::begin(kOrder), std::end(kOrder), code);
    return int(it - std::begin(kOrder));
}

// Builds one line per attribute. "22=150-3=5-4=2" gives the line for code 3 with "2-5", then the
// line for code 22 with "1.5%". Entries that are not a pair of numbers are skipped, and a list
// without a usable entry gives an empty text.
std::string Moshi::DisplayDate(std::string_view list)
{
    if (list.empty()) return {};
    const std::vector<std::string> entries = bits::cut(list, '-');
    std::vector<std::pair<int, int>> pairs;
    std::map<int, int> first; // the first value of each code
    for (const std::string& e : entries) {
        const std::vector<std::string> kv = bits::cut(e, '=');
        int code = 0, value = 0;
        if (kv.size() != 2 || !bits::exactInt(kv[0], code) || !bits::exactInt(kv[1], value)) continue;
        pairs.emplace_back(code, value);
        // The pairs keep repeated codes, each with a line of its own, but a range looks up its
        // minimum here, where the first value wins.
        first.emplace(code, value);
    }
    auto valueOf = [&](int code, int& out) {
        const auto it = first.find(code);
        if (it == first.end()) return false;
        out = it->second;
        return true;
    };
    struct Line {
        int order;
        std::string text;
    };
    std::vector<Line> lines;
    for (const auto& [code, value] : pairs) {
        // The odd code carries the maximum and the next even one its minimum. The minimum never
        // has a line of its own, even when its maximum is missing.
        const bool rangeMax = code == 3 || code == 5 || code == 7 || code == 9 || code == 11;
        const bool rangeMin = code == 4 || code == 6 || code == 8 || code == 10 || code == 12;
        if (rangeMin) continue;
        std::string name;
        std::string shown;
        if (code == 38) {
            // For this code the value picks the wording and is not shown as a number: a value of 1
            // reads text 381.
            name = bits::text("moshi_type", 380 + value);
        } else {
            name = bits::text("moshi_type", code);
            // A zero value leaves the bare name, without colon or number. For a range this looks
            // at the maximum alone.
            if (value != 0) {
                int min = 0;
                if (rangeMax && valueOf(code + 1, min)) shown = std::to_string(min) + "-";
                shown += code == 22 || code == 25 || code == 27 ? growth::hundredths(value) + "%" : std::to_string(value);
            }
        }
        std::string line = "<font size='22' color='#ffffcc'>" + name;
        if (!shown.empty()) line += ": <font size='22' color='#74e60e'>" + shown + "</font>";
        line += "</font>";
        lines.push_back({Sorting(code), std::move(line)});
    }
    // A stable sort, so that repeated codes, and unlisted ones that all share the last place, stay
    // in the order they were sent.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.order < b.order; });
    std::string out;
    for (const Line& l : lines) out += (out.empty() ? "" : "<br>") + l.text;
    return out;
}

void Moshi::drawBox(int label, const std::string& list)
{
    auto l = getLabel(label);
    if (!l) return;
    // The text goes in first because the centring below uses the size it gives the label: 180 by
    // 90 in a parent of 300 by 200 is placed at 60, 55.
    l->setHtmlText(DisplayDate(list));
    if (auto* p = dynamic_cast<VzComponent*>(l->parent()))
        l->setPosition((p->width() - l->width()) / 2, (p->height() - l->height()) / 2);
}

// Takes "id-cost-owned": "7-200-1300" puts the name of item 7 in both captions, 200 as the cost
// and 1300 as the amount owned. The amounts are shown as sent, without being parsed. An empty text
// leaves the labels alone without a warning.
void Moshi::currency(const std::string& text, int caption, int cost, int ownCaption, int own)
{
    const std::vector<std::string> p = bits::cut(text, '-');
    int id = 0;
    if (p.size() != 3 || !bits::exactInt(p[0], id)) {
        if (!text.empty()) platform::logWarn(kTag, "a currency that is not id-cost-owned: " + text);
        return;
    }
    const std::string name = itemName(id);
    if (auto l = getLabel(caption)) l->setText("消耗" + name + ":");
    if (auto l = getLabel(ownCaption)) l->setText("拥有" + name + ":");
    if (auto l = getLabel(cost)) l->setText(p[1]);
    if (auto l = getLabel(own)) l->setText(p[2]);
}

// ---------------------------------------------------------------- replies

void Moshi::play(int id, const std::string& picture, int frames, bool keepShown)
{
    auto a = getAnimation(id);
    if (!a) return;
    // Also recorded when empty, so an effect that uses the layout's own frames clears the last
    // name.
    lastEffect_ = picture;
    // A whole number names the frames 1 to n.
    if (!picture.empty()) a->setBgImage(picture, std::to_string(std::max(frames, 0)));
    a->setVisible(true);
    // The callback may run after the control is gone; a weak pointer neither keeps the animation
    // alive nor reaches a dead one.
    std::weak_ptr<VzAnimation> weak = a;
    a->playOnce(true, [weak, keepShown] {
        if (auto x = weak.lock(); x && !keepShown) x->setVisible(false);
    });
    a->start();
}

// The first part tells the answers apart: "1+1" is a successful compose and "1" with anything else
// a failed one, while 2 carries two currencies, two attribute lists and an effect flag. The parts
// are split at "+", leaving "-" and "=" for the forms inside them.
void Moshi::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty() || fields[0].empty()) return;
    std::vector<std::string> f = bits::cut(fields[0], '+');
    bits::capList(f, MAX_FIELDS, kTag, "an ornament reply");
    if (f[0] == "1") {
        const bool success = field(f, 1) == "1";
        play(RESULT_EFFECT, success ? "moshi_CG" : "moshi_BA", success ? 10 : 8, false);
        // Shows the recipe again so that stock, shortage and named pieces follow the bag after the
        // attempt. The copy keeps the argument apart from cur_obj, which Composite assigns to.
        if (!cur_obj.empty()) Composite(std::vector<BdfRow>(cur_obj));
    } else if (f[0] == "2") {
        // Before the page is built there are no identify cells to match this answer, so it is
        // dropped.
        if (!identifyBuilt_) return;
        clearAttributes();
        currency(field(f, 1), COST1_CAPTION, COST1, OWN1_CAPTION, OWN1);
        currency(field(f, 2), COST2_CAPTION, COST2, OWN2_CAPTION, OWN2);
        // An answer may carry costs only. Both attribute boxes were emptied above and then stay
        // empty, and no effect plays.
        if (field(f, 3).empty()) return;
        drawBox(LEFT_TEXT, field(f, 3));
        drawBox(RIGHT_TEXT, field(f, 4));
        if (field(f, 5) == "1") play(IDENTIFY_EFFECT, "", 0, false);
    }
}

void Moshi::dispose()
{
    // Comes first: the category and choice timers hold a plain pointer to this dialog and must not
    // fire once it is being taken down.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
    // The cells set aside are in no tree: they go with the dialog.
    for (auto& f : setAside_) f->dispose();
    setAside_.clear();
    VzDialog::dispose();
}

void Moshi::onClose() { control::getme().ClosethisDialog(this); }

} // namespace client
