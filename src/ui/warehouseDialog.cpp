/*
 * Mirrors the player's warehouse in a map of items keyed by id and draws it into a grid of slots.
 * The map is shared and outlives the dialog, while an item's location index decides which cell
 * shows it. OnScriptMsg takes the numbers of open and locked cells, grows the grid and then
 * refreshes it; the cells must exist first, because setItem skips an index beyond them. A
 * countdown started by setSortCD blocks the arrange button until tick brings it to zero.
 */
#include "ui/warehouseDialog.h"

#include <algorithm>
#include <cstdlib>

#include "MsgDefines/SHItemArrangeEncoder.h"
#include "component/SingleDialog.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "engine/moveto.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/DialogBits.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

// A cell measures 83 x 83, so columns are 99 apart and rows 101.
constexpr float kPitchX = 83 + 16, kPitchY = 83 + 18;
// Together with the dialog's pointer this names the countdown's listener; adding and removing must
// use the same pair.
constexpr int kTickKey = 0;
constexpr int64_t kScrollMs = 150;
// Layout ids.
constexpr int kCapacity = 5, kArrange = 10, kGrid = 11, kLockedCell = 15;

// A missing string gives an empty one, on which callers fall back to their built-in text.
std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// A whole number of a payload piece, clamped to 0..max; words give 0.
int count(const std::vector<std::string>& parts, size_t i, int max)
{
    if (i >= parts.size()) return 0;
    char* end = nullptr;
    // Reads leading digits, so "12x" gives 12. A number too large for long saturates and is then
    // clamped to max.
    const long v = std::strtol(parts[i].c_str(), &end, 10);
    if (end == parts[i].c_str()) return 0;
    return static_cast<int>(std::clamp<long>(v, 0, max));
}

// Empty pieces are kept and the result has at least one element: "a++b" gives three pieces and an
// empty string gives one.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

} // namespace

warehouseDialog& warehouseDialog::getme()
{
    if (!instance) {
        // Without its layout the warehouse still mirrors the map: the dialog
        // is kept bare, with no grid, label or button to draw into.
        makeSingleDialog(instance, std::make_shared<warehouseDialog>(),
                         DialogLayout{.name = "warehouse", .text = {}, .keepWithoutLayout = true}, "warehouseDialog");
        VzUIManager::registerBuiltDialog(instance);
    }
    return *instance;
}

// Stores a copy, so later changes to the caller's record do not reach the map. An item without
// ItemBase is copied and returned but not stored. Nothing is drawn here; Refresh does that.
std::shared_ptr<stItem> warehouseDialog::addItem(const stItem& item)
{
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(item);
    if (copy->ItemBase) m_cWareItemMap.put(HashKey(copy->getItemId()), copy);
    return copy;
}

void warehouseDialog::clearAllItem()
{
    // The records are emptied before the map lets go of them, so code still holding one sees a
    // cleared item.
    for (const auto& e : m_cWareItemMap.getContent()) e.value->Clear();
    m_cWareItemMap.clear();
}

void warehouseDialog::delItem(const stItem* item)
{
    if (!item || !item->ItemBase) return;
    m_cWareItemMap.remove(HashKey(item->getItemId()));
    if (!instance) return;
    // The cell of the given record's place, whether the map held the id or not.
    const int at = item->location.btIndex;
    if (at >= 0 && at < static_cast<int>(instance->m_cells.size())) {
        auto& cell = instance->m_cells[static_cast<size_t>(at)];
        cell->ClearImage();
        cell->setitem(nullptr);
    }
}

std::shared_ptr<stItem> warehouseDialog::getstItem(const std::string& key) { return m_cWareItemMap.get(HashKey(key)); }

// Gives -1 both when no dialog exists and when the open cells are full. Locked cells are not in
// m_cells and so are never offered.
int warehouseDialog::NowNullIndex()
{
    if (!instance) return -1;
    for (size_t i = 0; i < instance->m_cells.size(); ++i)
        if (!instance->m_cells[i]->hasItem()) return static_cast<int>(i);
    return -1;
}

// Drops the items as well as the dialog, whereas Close on its own leaves the map filled.
void warehouseDialog::resetModel()
{
    clearAllItem();
    if (instance) instance->Close();
    instance.reset();
}

void warehouseDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    setName("warehouseDialog");
    if ((m_capacity = getLabel(kCapacity))) {
        m_capacity->setHVAlign("topleft");
        m_capacity->setWordWrap(true);
        m_capacity->setAutoSize(platform::TextAutoSize::Vertical);
        m_capacity->setNativeFilter({VzFilter::nameNativeFilter});
    }
    if ((m_sheet = bits::find<VzTouchSheet>(*this, kGrid))) m_sheet->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
    if ((m_arrange = getButton(kArrange)))
        m_arrange->addActionListener([](platform::Event&) {
            SHItemArrangeEncoder msg;
            msg.SetValue("btTabId", 0);
            msg.send();
            msg.Clear();
        });
    // The locked cell is a template: its copies stand in the grid.
    m_lockedTemplate = bits::find<VzComponent>(*this, kLockedCell);
    // The member keeps the template alive once it is out of the layout; rebuildLocked clones it.
    if (m_lockedTemplate) m_lockedTemplate->removeFromParent();
    // Calls the base version directly to start hidden without running this class's setVisible,
    // which could restart the countdown.
    DisplayObject::setVisible(false);
    LuaScript::sendLuaPack("GetStorageCellStatus", "warehouseDialog`0");
}

// The grid only grows: a zero or negative n adds nothing, and MAX_CELLS is the ceiling. A cell's
// position in m_cells is the location index of the item it shows, so the order must not change.
void warehouseDialog::addCells(int n)
{
    if (!m_sheet) return;
    for (int i = 0; i < n && static_cast<int>(m_cells.size()) < MAX_CELLS; ++i) {
        const int at = static_cast<int>(m_cells.size());
        // Each cell is an 83 x 83 panel on the cell picture, holding one slot.
        auto holder = std::make_shared<VzPanel>();
        holder->setSize(itembox::ITEM_WIDTH, itembox::ITEM_HEIGHT);
        holder->setBgImage("ui_bag:bag_itemBg", "1");
        // Fills row by row: cell 0 is at 0, 0 and cell COLUMNS begins the second row at 0, 101.
        holder->DisplayObject::setPosition(static_cast<float>(at % COLUMNS) * kPitchX, static_cast<float>(at / COLUMNS) * kPitchY);
        auto cell = std::make_shared<itembox>(itemboxContainerPanel::TYPE_STORE);
        cell->init();
        cell->setdefaultbg();
        holder->addChild(cell);
        m_sheet->addChild(holder);
        m_holders.push_back(holder);
        m_cells.push_back(cell);
    }
}

// Locked cells follow the last open one, so they are all rebuilt whenever the open count may have
// changed. With 20 open and 4 locked they take places 20 to 23.
void warehouseDialog::rebuildLocked()
{
    for (auto& p : m_locked) p->removeFromParent(true);
    m_locked.clear();
    if (!m_sheet || !m_lockedTemplate) return;
    for (int i = 0; i < m_iLockerCount; ++i) {
        const int at = static_cast<int>(m_cells.size()) + i;
        auto p = std::make_shared<VzPanel>();
        bits::cloneRow(*p, *m_lockedTemplate);
        p->setSize(83, 83);
        p->setVisible(true);
        p->DisplayObject::setPosition(static_cast<float>(at % COLUMNS) * kPitchX, static_cast<float>(at / COLUMNS) * kPitchY);
        p->addEventListener(VzEvent::Triggered, [](platform::Event&) {
            // Asks for the terms of opening more cells; the answer with code 1 brings up the
            // confirmation.
            LuaScript::sendLuaPack("Getaddstoragecellinfo", "warehouseDialog`1");
        });
        m_sheet->addChild(p);
        m_locked.push_back(p);
    }
}

void warehouseDialog::setCapacityLabel()
{
    if (!m_capacity) return;
    const std::string f = gs("warehouse", 1);
    // The text from the table receives the maximum first and the current count second, while the
    // built-in text prints the current count first.
    m_capacity->setText(f.empty() ? "仓库容量 " + std::to_string(m_iGridCur) + "/" + std::to_string(m_iGridMax)
                                  : client::sprintf(f, m_iGridMax, m_iGridCur));
}

void warehouseDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const auto parts = split(fields[0], '+');
    const int code = count(parts, 0, 1000);
    // Example: "0+20+100+4" means 20 open cells, a maximum of 100 and 4 locked cells. Code 2
    // carries the same numbers but scrolls to the end instead of redrawing the items.
    if (code == 0 || code == 2) {
        m_iGridCur = count(parts, 1, MAX_CELLS);
        m_iGridMax = count(parts, 2, MAX_CELLS);
        // Open and locked cells together stay within MAX_CELLS.
        m_iLockerCount = std::min(count(parts, 3, MAX_CELLS), MAX_CELLS - m_iGridCur);
        addCells(m_iGridCur - static_cast<int>(m_cells.size()));
        rebuildLocked();
        if (code == 0) {
            Refresh();
            if (m_arrange) m_arrange->setTouchable(true);
        } else if (m_sheet) {
            auto& contents = *m_sheet->getContents();
            // Scrolls to the bottom with 12 to spare: a sheet 400 high with contents of 600 moves
            // to -188. Contents that fit give a positive value, which min turns into 0.
            moveto(contents, contents.x(), std::min(0.0f, m_sheet->height() - contents.height() + 12), kScrollMs);
        }
        setCapacityLabel();
    } else if (code == 1) {
        const std::string gold = parts.size() > 1 ? parts[1] : "";
        const std::string n = parts.size() > 2 ? parts[2] : "";
        const std::string f = gs("warehouse", 0);
        const std::string text =
            f.empty() ? "花费" + gold + "金币开启" + n + "个格子？" : client::sprintf(f, gold, n);
        // Nothing is opened until the player confirms; only then is the request sent.
        alertdialogmanager::setAlertDialog(
            nullptr, text, gs("system", 8), [] { LuaScript::sendLuaPack("AddStorageCell", "warehouseDialog`2"); },
            gs("system", 9), nullptr);
    }
}

// An empty id clears every cell and draws the whole map. With an id just the cell at the item's
// present place is drawn, and an id not in the map changes nothing.
void warehouseDialog::Refresh(const std::string& id)
{
    if (id.empty()) {
        for (auto& c : m_cells) {
            c->ClearImage();
            c->setdefaultbg();
        }
        for (const auto& e : m_cWareItemMap.getContent()) setItem(*e.value);
        return;
    }
    if (auto it = getstItem(id)) setItem(*it);
}

void warehouseDialog::setItem(const stItem& it)
{
    const int at = it.location.btIndex;
    // An item whose cell is not open yet is skipped; it appears at the next full refresh after
    // addCells.
    if (at < 0 || at >= static_cast<int>(m_cells.size())) return;
    auto& cell = m_cells[static_cast<size_t>(at)];
    cell->ClearImage();
    cell->setdefaultbg();
    cell->setitem(&it);
    if (it.ItemBase && it.ItemBase->type == stItem::ITEM_TYPE_EQUIP) {
        const int wear = StrongEqManager::testWearingEq(it);
        cell->setStronger(wear == 0);
        cell->setableDress(wear == 3 || wear == 4 || StrongEqManager::testWearingLvl(it) == 2);
    }
}

bool warehouseDialog::arrangeBlocked() const { return m_cTimeCD > 0; }

float warehouseDialog::contentsY() const { return m_sheet ? m_sheet->getContents()->y() : 0; }

// A call during a running countdown replaces the remaining seconds without adding a second
// listener. Zero or less is ignored and does not end a countdown.
void warehouseDialog::setSortCD(int seconds)
{
    if (seconds <= 0) return;
    m_cTimeCD = seconds;
    if (m_arrange) m_arrange->setTouchable(false);
    if (m_ticking) return;
    m_ticking = true;
    StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this, kTickKey), [this](const StageTimerData&) { tick(); }, 1000);
}

// Runs once a second. After setSortCD(3) the ticks leave 2, 1 and 0, and the third removes the
// listener and frees the button.
void warehouseDialog::tick()
{
    if (--m_cTimeCD > 0) return;
    m_cTimeCD = 0;
    m_ticking = false;
    StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kTickKey));
    if (m_arrange) m_arrange->setTouchable(true);
}

void warehouseDialog::setVisible(bool v)
{
    VzDialog::setVisible(v);
    // Resumes a countdown that has seconds left but no listener; one already running is left
    // alone.
    if (v && m_cTimeCD > 0 && !m_ticking) setSortCD(m_cTimeCD);
}

// Cell pictures and item images are set again after the base class has done its part.
void warehouseDialog::addtexture()
{
    VzDialog::addtexture();
    for (auto& p : m_holders) p->setBgImage("ui_bag:bag_itemBg", "1");
    Refresh();
}

void warehouseDialog::onClose()
{
    // The bag docked beside it goes too, without its own closing steps.
    const bool bagShown = bag::instance && bag::instance->isVisible();
    // Closing may release the static pointer, so this reference keeps the object alive until the
    // function ends.
    auto keep = sharedFromThis();
    if (control::instance)
        control::instance->ClosethisDialog(this);
    else
        Close();
    // The bag is checked again because closing the warehouse may have changed bag::instance.
    if (bagShown && bag::instance) bag::instance->Close();
}

void warehouseDialog::Close()
{
    // The listener holds a bare pointer to this dialog, so it must be gone before the dialog is.
    // Asking current() first avoids calling getme without an engine.
    if (StageEngine::current()) StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kTickKey));
    m_cells.clear();
    m_holders.clear();
    m_locked.clear();
    m_lockedTemplate.reset();
    VzDialog::Close();
}

} // namespace client
