/*
 * Keeps the model of the skill page, that is the job's skills, the quick items and the shortcut
 * slots, and shows it in two views: a detail view and a shortcut editor. Handlers change the model
 * first, and draw() then copies it into the components. In the editor a tap on a cell picks a
 * skill or item and lights the slots that may take it; a tap on a lit slot sends the change to the
 * server. Without a page the model works alone and draw() does nothing.
 */
#include "ui/skill/skillPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "engine/AssetManager.h"
#include "platform/display/Image.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"

#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"
#include "StructDefines/stItemBase.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/BaseFunctions.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"

namespace client {

namespace {

int64_t now() { return StageEngine::getme().clock().nowMs(); }

// "skill_2001" -> ("skill", 2001); anything else ("", 0).
std::pair<std::string, int> parseId(const std::string& text)
{
    // The split is at the first underscore and strtol stops at the first non-digit, so
    // "skill_2001_1" also gives 2001.
    const size_t u = text.find('_');
    if (u == std::string::npos) return {"", 0};
    const std::string kind = text.substr(0, u);
    char* end = nullptr;
    const long id = std::strtol(text.c_str() + u + 1, &end, 10);
    if (kind != "skill" && kind != "item") return {"", 0};
    // No digits, a negative id or one above the limit is refused; the limit also catches strtol's
    // overflow result and keeps the cast to int in range.
    if (end == text.c_str() + u + 1 || id < 0 || id > 2000000000L) return {"", 0};
    return {kind, static_cast<int>(id)};
}

// Widens an id to the eight bytes the shortcut messages carry; bytes the conversion does not
// supply stay 0.
std::array<uint8_t, 8> id64(int id)
{
    const platform::Bytes wide = BaseFunctions::IntToInt64(static_cast<uint32_t>(id));
    std::array<uint8_t, 8> b{};
    std::copy_n(wide.begin(), std::min<size_t>(wide.size(), b.size()), b.begin());
    return b;
}

// Redraws the page when a change of the model is done, whichever way it ends.
struct Redraw {
    // Declared first in a handler, the guard is destroyed last, so early returns draw too and the
    // drawing sees the finished model.
    skillPanel* panel;
    ~Redraw() { panel->draw(); }
};

} // namespace

// Takes over an id text locally, without a message to the server. Text that parseId refuses leaves
// the slot as it was.
void SkillSetSlot::setInfo(const std::string& idText)
{
    auto [kind, id] = parseId(idText);
    if (kind.empty()) return;
    m_nSkillType = kind;
    m_nSkillID = id;
    if (kind == "skill") {
        // The stored name lacks the "_1" that draw() appends for skills; item icon names are used
        // whole.
        icon = "skill_skillq_" + std::to_string(id);
        m_item.reset();
        return;
    }
    // The base record is looked up again only when the id changes or the last lookup found
    // nothing.
    if (!m_item || m_item->id != id) m_item = mydb_gamecfg::mydb_item_base_map_get(id);
    icon = m_item ? "itemicon_" + std::to_string(m_item->icon) : "itemicon_0";
}

// Leaves m_nSkillType as it was; the empty icon name is what makes draw() show nothing.
void SkillSetSlot::clear()
{
    icon.clear();
    m_nSkillID = 0;
    m_item.reset();
}

// Shows the shortcut at once and then tells the server, without waiting for an answer. m_nIndex
// counts from 1 and the message's rows from 0, so index 3 is sent as row 2; the old place named in
// the message is that same place.
void SkillSetSlot::setAddshort(const std::string& idText)
{
    auto [kind, id] = parseId(idText);
    if (kind.empty()) return;
    setInfo(idText);
    AvatarSetSkillShortCutsEnDeCoder msg;
    msg.shortcuts.emShortCuts(kind == "skill" ? 1 : 0);
    msg.shortcuts.i64Id(id64(id));
    msg.shortcuts.btRow(m_nIndex - 1);
    msg.shortcuts.btCol(0);
    msg.SetValue("oldrow", m_nIndex - 1);
    msg.SetValue("oldcol", 0);
    msg.send();
    msg.Clear();
}

// The message takes its id and kind from the slot, so clear() has to come last; run earlier, it
// would make the message carry id 0.
void SkillSetSlot::setDelshort()
{
    AvatarDelSkillShortCutsEnDeCoder msg;
    msg.shortcuts.i64Id(id64(m_nSkillID));
    msg.shortcuts.emShortCuts(m_nSkillType == "skill" ? 1 : 0);
    msg.shortcuts.btRow(m_nIndex - 1);
    msg.shortcuts.btCol(0);
    msg.send();
    msg.Clear();
    clear();
}

// Builds the model only. freshItem() at the end already leads to draw(), which returns at once
// because no page is set yet.
skillPanel::skillPanel()
{
    const int job = Game::mainPlayer().m_nJob;
    const int first = job * 1000 + 1;
    // Job 2 runs from 2001 to 2008; with job 0 the last id 0 lies below the first id 1, so the
    // list stays empty.
    const int last = job == 1 ? 1005 : job == 2 ? 2008 : job == 3 ? 3005 : 0;
    for (int id = first; id <= last; ++id) {
        auto row = mydb_gamecfg::mydb_magic_map_get(std::to_string(id) + "_1");
        if (!row) continue;
        SkillRow r;
        r.skillid = id;
        setSkillMsg(r, *row);
        m_rows.push_back(r);
    }
    // Lowest required level first; skills with equal levels keep their id order. The page's rows
    // and cells are built by index from this order, so m_rows must not be reordered afterwards.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const SkillRow& a, const SkillRow& b) { return a.Trainlvl < b.Trainlvl; });
    if (const std::string* q = BdfManager::getGlobalString("quickItemstr", 0)) {
        std::string cur;
        // The added separator flushes the last piece, so "101@102" yields 101 and 102. An empty
        // piece is kept as 0.
        for (char ch : *q + "@") {
            if (ch == '@') {
                m_quickItems.push_back(static_cast<int>(std::strtol(cur.c_str(), nullptr, 10)));
                cur.clear();
            } else {
                cur += ch;
            }
        }
    }
    // The keys are rows from 0, so key 0 fills the first slot. Keys out of range and null pointers
    // are passed over.
    for (const auto& [row, cut] : characterDialog::m_cShortMagicArr) {
        if (row < 0 || row >= 8) continue;
        if (auto* s = std::get_if<std::shared_ptr<stSkillLvl>>(&cut); s && *s)
            m_skillSlots[static_cast<size_t>(row)].setInfo("skill_" + std::to_string((*s)->skillid));
        else if (auto* b = std::get_if<std::shared_ptr<stItemBase>>(&cut); b && *b)
            m_skillSlots[static_cast<size_t>(row)].setInfo("item_" + std::to_string((*b)->id));
    }
    freshItem();
}

void skillPanel::setSkillMsg(SkillRow& r, const stMagicBase& row)
{
    r.name = row.name.substr(0, row.name.find('_'));
    r.skillLV = row.skilllvl;
    r.Trainlvl = row.trainlvl;
    const int next = std::min(3, row.skilllvl + 1);
    // The bar's full length comes from the next level's row: at level 1 from "_2", at level 3 from
    // its own "_3", since levels end at 3. When that row is missing, barMax keeps its old value.
    if (auto n = mydb_gamecfg::mydb_magic_map_get(std::to_string(r.skillid) + "_" + std::to_string(next))) r.barMax = n->train;
    r.open = Game::mainPlayer().m_nLevel >= r.Trainlvl;
}

void skillPanel::freshItem()
{
    const Redraw redraw{this};
    // The item sheet: every quick item the bag holds, in their list order,
    // then empty frames up to the last of the 24 places.
    m_itemGrid.clear();
    for (int id : m_quickItems)
        if (bag::getItemCount(id) > 0) m_itemGrid.push_back(id);
    // Five items held leave nineteen zeros after them, and draw() takes 0 as an empty frame.
    if (m_itemGrid.size() < ITEM_GRID_PLACES) m_itemGrid.resize(ITEM_GRID_PLACES, 0);
    const int level = Game::mainPlayer().m_nLevel;
    for (SkillRow& r : m_rows) {
        // A learnt record whose row is missing leaves the row's texts as they were.
        if (auto learnt = characterDialog::getMagic(r.skillid))
            if (auto row = mydb_gamecfg::mydb_magic_map_get(std::to_string(r.skillid) + "_" + std::to_string(learnt->level)))
                setSkillMsg(r, *row);
        // Set for skills not learnt as well, since the player's level may have risen after the
        // list was built.
        r.open = level >= r.Trainlvl;
    }
    // The first row is chosen, as by a tap on it.
    if (!m_rows.empty()) tapRow(0);
}

void skillPanel::clearSelections()
{
    m_selSkill.clear();
    m_selItem.clear();
}

// Opens the editor with nothing picked and no slot lit, so a slot tap does nothing until a cell is
// tapped. When the editor is already open, the current pick stays.
void skillPanel::setQuickP()
{
    const Redraw redraw{this};
    if (m_editor) return;
    m_editor = true;
    for (auto& s : m_skillSlots) s.setHighlight(false);
    clearSelections();
}

// Leaves picks and highlights as they are; setQuickP() resets them on the next opening.
void skillPanel::back()
{
    const Redraw redraw{this};
    m_editor = false;
}

void skillPanel::showSkillSheet()
{
    const Redraw redraw{this};
    if (m_itemSheet) m_itemSheet = false;
}

// Reads the bag again on the change to this sheet, so items used up meanwhile drop out of the
// grid. As a side effect freshItem() moves the choice in the detail view back to the first row.
void skillPanel::showItemSheet()
{
    const Redraw redraw{this};
    if (m_itemSheet) return;
    m_itemSheet = true;
    freshItem();
}

// Lights the slots that hold neither of the two ids; a slot already holding the picked one is no
// target.
void skillPanel::highlightFor(const std::string& a, const std::string& b)
{
    for (auto& s : m_skillSlots) {
        const std::string id = s.getSkillId();
        s.setHighlight(id != a && id != b);
    }
}

void skillPanel::tapSkillCell(int skillId)
{
    const Redraw redraw{this};
    const std::string id = "skill_" + std::to_string(skillId);
    if (m_selSkill == id) return;
    clearSelections();
    m_selSkill = id;
    // One id fills both arguments, because the item pick was just cleared.
    highlightFor(id, id);
}

// Unlike a skill tap, this keeps the other pick, so a slot holding the picked skill stays dark as
// well.
void skillPanel::tapItemCell(int baseId)
{
    const Redraw redraw{this};
    const std::string id = "item_" + std::to_string(baseId);
    if (m_selItem == id) return;
    m_selItem = id;
    highlightFor(m_selSkill, m_selItem);
}

void skillPanel::tapSlot(int number)
{
    const Redraw redraw{this};
    if (number < 1 || number > 8) return;
    SkillSetSlot& slot = m_skillSlots[static_cast<size_t>(number - 1)];
    if (!slot.highlight) return;
    // Only the pick of the sheet in view counts: a skill picked before changing to the item sheet
    // is not placed from there.
    const std::string place = m_itemSheet ? m_selItem : m_selSkill;
    if (place.empty()) return;
    // The old place is freed before the new one is set, so one shortcut does not stand in two
    // slots. Moving skill_2001 from slot 3 to slot 5 sends a delete for row 2, then a set for row
    // 4. What slot 5 held is overwritten without a delete of its own.
    for (auto& s : m_skillSlots)
        if (s.getSkillId() == place) s.setDelshort();
    slot.setAddshort(place);
    for (auto& s : m_skillSlots) s.setHighlight(false);
    clearSelections();
}

// Sends one delete per slot, empty ones included, and the interval limits how often that happens.
// A call that comes too early does nothing and does not extend the wait.
void skillPanel::clearAll()
{
    const Redraw redraw{this};
    const int64_t t = now();
    if (t - m_lastClearAll <= CLEAR_ALL_INTERVAL_MS) return;
    for (auto& s : m_skillSlots) s.setDelshort();
    m_lastClearAll = t;
}

// Updates one slot without sending anything. The text test here is loose: "skill2001" passes it
// and is then refused by parseId inside setInfo().
void skillPanel::freshSlot(int row, const std::string& idText)
{
    const Redraw redraw{this};
    if (row < 0 || row >= 8 || idText.empty()) return;
    if (idText.find("item") == std::string::npos && idText.find("skill") == std::string::npos) return;
    m_skillSlots[static_cast<size_t>(row)].setInfo(idText);
}

// Empties the row only when its kind is "item", so a skill placed there stays. No message is sent.
void skillPanel::delItem(int row)
{
    const Redraw redraw{this};
    if (row < 0 || row >= 8) return;
    SkillSetSlot& s = m_skillSlots[static_cast<size_t>(row)];
    if (s.m_nSkillType == "item") s.clear();
}

// Makes one slot follow characterDialog's shortcut map, again without a message; a missing key or
// a null pointer empties it.
void skillPanel::redrawFromModel(int row)
{
    const Redraw redraw{this};
    if (row < 0 || row >= 8) return;
    SkillSetSlot& s = m_skillSlots[static_cast<size_t>(row)];
    auto it = characterDialog::m_cShortMagicArr.find(row);
    if (it == characterDialog::m_cShortMagicArr.end()) {
        s.clear();
        return;
    }
    if (auto* k = std::get_if<std::shared_ptr<stSkillLvl>>(&it->second); k && *k)
        s.setInfo("skill_" + std::to_string((*k)->skillid));
    else if (auto* b = std::get_if<std::shared_ptr<stItemBase>>(&it->second); b && *b)
        s.setInfo("item_" + std::to_string((*b)->id));
    else
        s.clear();
}


// ---------------------------------------------------------------- the page on the UI kit

namespace {

// A string the table lacks becomes empty text, so callers can join the result without a null
// check.
std::string gsv(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// Without an underscore find() returns npos and substr() gives the whole name.
std::string shortName(const std::string& name) { return name.substr(0, name.find('_')); }

std::string seconds(double ms)
{
    const double s = ms / 1000;
    char buf[32];
    // This format drops trailing zeros: 1500 ms gives "1.5" and 2000 ms gives "2".
    std::snprintf(buf, sizeof buf, "%.15g", s);
    return buf;
}

std::shared_ptr<VzLabel> label(VzComponent& parent, float x, float y, float w, float h, uint32_t size, uint32_t colour,
                               const char* align = "left")
{
    auto l = std::make_shared<VzLabel>();
    l->setFontName("msyh");
    l->setFontsize(size);
    l->setTextColor(colour);
    l->DisplayObject::setPosition(x, y);
    l->setSize(w, h);
    // Labels take no touches, since the rows and slots they lie on have tap listeners of their
    // own.
    l->setHVAlign(align);
    l->setTouchable(false);
    parent.addChild(l);
    return l;
}

// The new panel copies the parent's atlas name at this moment, so a parent needs its atlas before
// children are made in it. An empty bg makes a bare container.
std::shared_ptr<VzPanel> panel(VzComponent& parent, float x, float y, float w, float h, const std::string& bg = "",
                               const std::string& star = "")
{
    auto p = std::make_shared<VzPanel>();
    p->setAtlas(parent.m_AtlasName);
    p->DisplayObject::setPosition(x, y);
    p->setSize(w, h);
    parent.addChild(p);
    if (!bg.empty()) p->setBgImage(bg, star);
    return p;
}

std::shared_ptr<VzButton> button(VzComponent& parent, float x, float y, const std::string& text, std::function<void()> fn)
{
    auto b = std::make_shared<VzButton>(std::nullopt, "", parent.m_AtlasName);
    b->setBgImage("hero_upbtn", "1,21");
    b->setFontSize(22);
    b->setFontColor(0xFFF2C0);
    b->setText(text);
    b->DisplayObject::setPosition(x, y);
    b->setSize(160, 52);
    b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
    parent.addChild(b);
    return b;
}

std::shared_ptr<platform::Texture> iconTexture(const std::string& atlas, const std::string& name)
{
    AssetManager* am = AssetManager::current();
    return am ? am->getTextureInAtlas(atlas, name) : nullptr;
}

} // namespace

// The delegated constructor runs first, because the lengths of m_rows and m_quickItems decide how
// many components are built. The listeners capture a bare this, so the panel must outlive the
// components that can still be tapped.
skillPanel::skillPanel(const std::shared_ptr<VzComponent>& page) : skillPanel()
{
    m_page = page;
    if (!page) return;
    VzComponent& p = *page;
    // The detail view: the skill list at the left, the chosen skill's levels at the right.
    m_detail = panel(p, 0, 0, p.width(), p.height());
    // The list scrolls: a job's eight rows are taller than the page.
    m_view.list = std::make_shared<VzTouchSheet>();
    m_view.list->setAtlas(p.m_AtlasName);
    m_view.list->DisplayObject::setPosition(16, 16);
    m_view.list->setSize(470, p.height() - 32);
    m_detail->addChild(m_view.list);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        View::Row r;
        // Rows stand 112 apart and are 100 high, so the eighth spans 784 to 884.
        r.box = panel(*m_view.list, 0, float(i) * 112, 470, 100, "hero_skillrow", "#14,14,14,14");
        r.icon = platform::Image::create();
        r.icon->setPosition(16, 18);
        r.icon->setTouchable(false);
        r.box->addChild(r.icon);
        r.name = label(*r.box, 100, 10, 220, 30, 22, 0xFFE9A0);
        r.level = label(*r.box, 330, 10, 120, 30, 20, 0xFFFFFF);
        r.name->m_TextField().setBold(true);
        r.level->m_TextField().setBold(true);
        panel(*r.box, 100, 56, 240, 24, "hero_bartrack", "#12,8,12,8");
        r.bar = std::make_shared<VzProgressBar>();
        r.bar->setAtlas(p.m_AtlasName);
        r.bar->DisplayObject::setPosition(102, 58);
        r.bar->setSize(236, 20);
        r.bar->setBgImage("jn_exp", "1");
        r.box->addChild(r.bar);
        r.train = label(*r.box, 100, 56, 240, 24, 16, 0xFFFFFF, "center");
        r.lock = label(*r.box, 350, 52, 110, 30, 20, 0xFF5040);
        const size_t index = i;
        r.box->addEventListener(VzEvent::Triggered, [this, index](platform::Event&) { tapRow(index); });
        m_view.rows.push_back(r);
    }
    m_view.curName = label(*m_detail, 520, 24, 300, 32, 24, 0xFFE9A0);
    m_view.curLevel = label(*m_detail, 830, 24, 140, 32, 22, 0xFFFFFF);
    m_view.curDesc = label(*m_detail, 520, 64, 450, 170, 20, 0xFFFFFF);
    m_view.curDesc->setWordWrap(true);
    m_view.nextName = label(*m_detail, 520, 250, 300, 32, 24, 0xFFE9A0);
    m_view.nextLevel = label(*m_detail, 830, 250, 140, 32, 22, 0xFFFFFF);
    m_view.nextDesc = label(*m_detail, 520, 290, 450, 170, 20, 0xFFFFFF);
    m_view.nextDesc->setWordWrap(true);
    m_view.top = label(*m_detail, 520, 470, 450, 32, 22, 0xFFD200);
    button(*m_detail, 560, 520, "设置快捷键", [this] { setQuickP(); });
    // The editor's own rectangle is the turntable's area at the right, the
    // turntable centred in it; its two sheets of cells stand to its left.
    constexpr float kSheetsWidth = 420;
    m_editorView = panel(p, kSheetsWidth, 0, p.width() - kSheetsWidth, p.height());
    m_editorView->setVisible(false);
    // The negative offset puts the sheet at x 0 of the page, as the editor's own left edge is at
    // 420.
    m_view.skillSheet = panel(*m_editorView, -kSheetsWidth, 10, 400, 570);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        View::Cell c;
        c.box = panel(*m_view.skillSheet, 50 + float(i % 3) * 120, 50 + float(i / 3) * 120, 96, 96, "hero_item");
        c.icon = platform::Image::create();
        c.icon->setPosition(16, 16);
        c.icon->setTouchable(false);
        c.box->addChild(c.icon);
        c.frame = panel(*c.box, -4, -4, 104, 104, "hero_skillsel");
        c.frame->setTouchable(false);
        const int id = m_rows[i].skillid;
        c.box->addEventListener(VzEvent::Triggered, [this, id](platform::Event&) { tapSkillCell(id); });
        m_view.cells.push_back(c);
    }
    m_view.itemSheet = panel(*m_editorView, -kSheetsWidth, 10, 400, 570);
    m_view.itemSheet->setVisible(false);
    for (size_t i = 0; i < m_quickItems.size(); ++i) {
        View::Cell c;
        // One hidden cell is made per entry of m_quickItems, in the same order. draw() relies on
        // that order to find the cell for an id, and only then gives it a position.
        c.box = panel(*m_view.itemSheet, 0, 0, 86, 86, "hero_item");
        c.box->setVisible(false);
        c.item = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        c.item->init();
        c.item->isShowTip = false;
        c.item->setSize(86, 86);
        c.item->setTouchable(false);
        c.item->setItemIdandCount(m_quickItems[i], 0);
        c.box->addChild(c.item);
        c.frame = panel(*c.box, -4, -4, 94, 94, "hero_skillsel");
        c.frame->setTouchable(false);
        const int id = m_quickItems[i];
        c.box->addEventListener(VzEvent::Triggered, [this, id](platform::Event&) { tapItemCell(id); });
        m_view.items.push_back(c);
    }
    button(*m_editorView, 140, 8, "技能", [this] { showSkillSheet(); });
    button(*m_editorView, 320, 8, "物品", [this] { showItemSheet(); });
    constexpr float kTurn = 360;
    auto turn = m_view.turntable = panel(*m_editorView, std::trunc((m_editorView->width() - kTurn) / 2),
                                         std::trunc((m_editorView->height() - kTurn) / 2), kTurn, kTurn, "jn_turntable");
    turn->setTouchable(false);
    const float cx = turn->x() + turn->width() / 2, cy = turn->y() + turn->height() / 2;
    const float rx = turn->width() / 2 - 16, ry = turn->height() / 2 - 18;
    for (int k = 1; k <= 8; ++k) {
        View::Slot s;
        // Slots run clockwise from the left: the angle is 67.5 degrees for k = 1, which lies left
        // of the centre and a little below it, and 382.5 for k = 8, just left of the bottom.
        const double a = (k * 45 + 22.5) * 3.14159265358979323846 / 180;
        const float half = 43;
        // The slot's own background is its highlight; its icon frame lies on it.
        s.box = panel(*m_editorView, float(cx - rx * std::sin(a)) - half, float(cy + ry * std::cos(a)) - half, 86, 86);
        panel(*s.box, 0, 0, 86, 86, "hero_item")->setTouchable(false);
        s.icon = platform::Image::create();
        // (86 - 64) / 2 = 11 centres the icon, which draw() scales to a width of 64.
        s.icon->setPosition(11, 11);
        s.icon->setTouchable(false);
        s.box->addChild(s.icon);
        label(*s.box, 60, 58, 24, 24, 18, 0xFFE9A0)->setText(std::to_string(k));
        s.box->addEventListener(VzEvent::Triggered, [this, k](platform::Event&) { tapSlot(k); });
        m_view.slots.push_back(s);
    }
    button(*m_editorView, 140, 520, "返回", [this] { back(); });
    // Clear-all belongs to the tab: it stands over both views.
    button(p, 740, 520, "清空", [this] { clearAll(); });
    // The first draw with a page behind it; the components it fills all have to exist by now.
    draw();
}

void skillPanel::setSkilldDetailed(int skillId, int level)
{
    auto describe = [](const std::shared_ptr<stMagicBase>& row) {
        if (!row) return std::string();
        return "<font color='#ffffcc'>" + gsv("system", 78) + std::to_string(row->decmagic) + "MP<br/>" + gsv("system", 79) +
               seconds(row->coldtime) + gsv("system", 25) + "<br/>" + row->des + "</font>";
    };
    auto cur = mydb_gamecfg::mydb_magic_map_get(std::to_string(skillId) + "_" + std::to_string(level));
    // Starting from empty texts leaves nothing of the previous skill where a row is missing.
    m_detailTexts = {};
    m_detailTexts.curDesc = describe(cur);
    m_detailTexts.curName = m_detailTexts.nextName = cur ? shortName(cur->name) : std::string();
    m_detailTexts.curLevel = gsv("system", 77) + std::to_string(level);
    // Level 3 is the last: level 2 still looks up "_3", while level 3 shows a fixed text in place
    // of the next level, under the current name and with no description.
    m_detailTexts.top = level + 1 > 3;
    if (m_detailTexts.top) {
        m_detailTexts.nextLevel = gsv("system", 81);
    } else if (auto next = mydb_gamecfg::mydb_magic_map_get(std::to_string(skillId) + "_" + std::to_string(level + 1))) {
        m_detailTexts.nextName = shortName(next->name);
        m_detailTexts.nextDesc = describe(next);
        m_detailTexts.nextLevel = gsv("system", 77) + std::to_string(level + 1);
    }
    draw();
}

// A tap on the row already chosen returns early. Otherwise the texts are built for the level kept
// in the row, which freshItem() takes from the learnt record when there is one.
void skillPanel::tapRow(size_t index)
{
    if (index >= m_rows.size() || m_selRow == int(index)) return;
    m_selRow = int(index);
    setSkilldDetailed(m_rows[index].skillid, m_rows[index].skillLV);
}

// Reads the model and leaves it as it is, so it may run several times for one tap, as happens when
// one handler calls another.
void skillPanel::draw()
{
    if (!m_page) return;
    m_detail->setVisible(!m_editor);
    m_editorView->setVisible(m_editor);
    m_view.skillSheet->setVisible(!m_itemSheet);
    m_view.itemSheet->setVisible(m_itemSheet);
    for (size_t i = 0; i < m_rows.size() && i < m_view.rows.size(); ++i) {
        const SkillRow& r = m_rows[i];
        View::Row& v = m_view.rows[i];
        // Looked up on every draw, so an icon that was not found earlier can still appear on a
        // later one.
        v.icon->setTexture(iconTexture(m_page->m_AtlasName, "skill_skillq_" + std::to_string(r.skillid) + "_1"));
        v.icon->readjustSize();
        v.name->setText(r.name);
        v.level->setText(gsv("system", 77) + std::to_string(r.skillLV));
        const double max = r.barMax;
        v.bar->setMaxValue(max);
        // Only a learnt skill shows its training points.
        if (auto learnt = characterDialog::getMagic(r.skillid)) {
            v.bar->setValue(double(learnt->dwexp));
            v.train->setText(std::to_string(learnt->dwexp) + "/" + std::to_string(int64_t(max)));
        } else {
            v.bar->setValue(0);
            v.train->setText("");
        }
        v.lock->setVisible(!r.open);
        v.lock->setText(std::to_string(r.Trainlvl) + gsv("system", 76));
        v.box->setBgImage(int(i) == m_selRow ? "hero_skillrow_sel" : "hero_skillrow", "#14,14,14,14");
        if (i < m_view.cells.size()) {
            View::Cell& c = m_view.cells[i];
            // Only skills whose required level the player has reached can be picked.
            c.box->setVisible(r.open);
            // Shares the texture just given to the list row, so this has to come after it.
            c.icon->setTexture(v.icon->texture());
            c.icon->readjustSize();
            c.frame->setVisible(m_selSkill == "skill_" + std::to_string(r.skillid));
        }
    }
    // The item sheet's places: a quick item where the grid holds one, an
    // empty frame from the pool at every other place.
    for (auto& c : m_view.items) c.box->setVisible(false);
    size_t frames = 0;
    for (size_t n = 0; n < m_itemGrid.size(); ++n) {
        // Four places to a line: n = 5 gives x 112 and y 108.
        const float x = 20 + float(n % 4) * 92, y = 20 + float(n / 4) * 88;
        const int id = m_itemGrid[n];
        if (id != 0) {
            for (size_t i = 0; i < m_view.items.size(); ++i) {
                // The cells were all hidden above, so a visible one is already used in this pass;
                // an id listed twice thus takes its second cell.
                if (m_quickItems[i] != id || m_view.items[i].box->visible()) continue;
                View::Cell& c = m_view.items[i];
                // Again with its id: the icon appears once the icons' atlas is in.
                c.item->setItemIdandCount(id, bag::getItemCount(id));
                c.box->DisplayObject::setPosition(x, y);
                c.box->setVisible(true);
                c.frame->setVisible(m_selItem == "item_" + std::to_string(id));
                break;
            }
            continue;
        }
        // The pool grows only when this pass needs more frames than it holds; frames are reused
        // and not removed.
        if (frames == m_view.emptyFrames.size()) {
            auto f = panel(*m_view.itemSheet, 0, 0, 86, 86, "hero_item");
            f->setTouchable(false);
            m_view.emptyFrames.push_back(f);
        }
        auto& f = m_view.emptyFrames[frames++];
        f->DisplayObject::setPosition(x, y);
        f->setVisible(true);
    }
    // Frames left over from a pass with fewer items are hidden, or they would still show at their
    // old places.
    for (size_t i = frames; i < m_view.emptyFrames.size(); ++i) m_view.emptyFrames[i]->setVisible(false);
    m_view.curName->setText(m_detailTexts.curName);
    m_view.curLevel->setText(m_detailTexts.curLevel);
    m_view.curDesc->setHtmlText(m_detailTexts.curDesc);
    m_view.nextName->setText(m_detailTexts.nextName);
    m_view.nextLevel->setText(m_detailTexts.nextLevel);
    m_view.nextDesc->setHtmlText(m_detailTexts.nextDesc);
    m_view.top->setVisible(m_detailTexts.top);
    m_view.top->setText(gsv("system", 81));
    for (size_t k = 0; k < m_view.slots.size(); ++k) {
        const SkillSetSlot& s = m_skillSlots[k];
        View::Slot& v = m_view.slots[k];
        // The background is set only when it differs from the wanted state, not on each draw.
        if (s.highlight != (v.box->getImageURL() == "hero_skillannui"))
            v.box->setBgImage(s.highlight ? "hero_skillannui" : "", s.highlight ? "1" : "");
        const std::string atlas = s.m_nSkillType == "item" ? std::string(itembox::ATLAS) : m_page->m_AtlasName;
        const std::string name = s.m_nSkillType == "item" || s.icon.empty() ? s.icon : s.icon + "_1";
        v.icon->setTexture(name.empty() ? nullptr : iconTexture(atlas, name));
        // An item whose own icon is not found gets itemicon_0 for now; the next draw tries its own
        // name again.
        if (!v.icon->texture() && s.m_nSkillType == "item" && !name.empty()) v.icon->setTexture(iconTexture(atlas, "itemicon_0"));
        v.icon->readjustSize();
        // A texture 128 wide is scaled by 0.5. The lower bound of 1 prevents a division by zero
        // for a texture without width.
        if (v.icon->texture()) v.icon->setScale(64 / std::max(1.0f, float(v.icon->texture()->width())));
    }
}

skillPanel::~skillPanel() = default;

} // namespace client
