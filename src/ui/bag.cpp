/*
 * Keeps the player's items in a map keyed by item id and shows them in a grid window with currency
 * labels and a shop panel. The map and the capacity work without a window: addItem and delItem
 * change the map first, then bring the grid cell, the dialogs that list bag items, the player's
 * potions and the auto-pick flag into line. Refresh and drawCell lead from the map to the cells,
 * placing a record by its location index. setMouseItemToContainer moves a record between bag,
 * equipment and warehouse by deleting it from one and adding it to the other. LoadokInit builds
 * the widgets and hooks the listeners that Close removes.
 */
#include "ui/bag.h"

#include "ui/consignSales/ConsignSalesDialog.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/SingleDialog.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/VzFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "ui/DialogBits.h"
#include "ui/EquipRecoveryDialog.h"
#include "ui/StrongEqManager.h"
#include "ui/bagsystem/BagItemArrangeEncoder.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"
#include "ui/warehouseDialog.h"
#include "ui/yunhub/YunMerchantDialog.h"
#include "ui/hud/HudText.h"
#include <cstdio>
#include <cstdlib>

namespace client {

namespace {

// Distance from one cell to the next, and the cell's size: 91 in a pitch of 104 by 100 leaves gaps
// of 13 and 9.
constexpr float kPitchX = 104, kPitchY = 100, kCell = 91;
constexpr float kShopRowH = 112;
// Controls of the layout "bag".
enum : int { kShopButton = 13, kGrid = 14, kShopPanel = 21, kShopClose = 25, kShopList = 26, kShopRow = 27,
             kRowSlot = 28, kRowName = 29, kRowBuy = 30, kRowPrice = 32, kArrange = 33 };

std::string gs(std::string_view section, int index)
{
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// A missing or empty string shows nothing at all.
void notice(std::string_view section, int index)
{
    const std::string t = gs(section, index);
    if (!t.empty()) setServerGlobalStringMsg(t, 6);
}

// The type picks the background: "3" gives bag_item_di3_1. An item without a base record, an empty
// type and "6" all use 1.
std::string tierBg(const stItem& it)
{
    std::string t = it.ItemBase && !it.ItemBase->namecolortype.empty() ? it.ItemBase->namecolortype : "1";
    if (t == "6") t = "1";
    return "bag_item_di" + t + "_1";
}

// The level below which addItem reports gained equipment to StrongEqManager; 70 when the setting
// is missing or empty.
int strongLevelLimit()
{
    const std::string t = gs("eqstrongerlvl", 1);
    return t.empty() ? 70 : static_cast<int>(std::strtol(t.c_str(), nullptr, 10));
}

// Computed afresh from the map, so the same call raises the flag when the bag fills up and lowers
// it when there is room again.
void setAutoPickFlag()
{
    Game::mainPlayer().m_boAutoPickError = bag::isBagFull();
}

} // namespace

bag& bag::getme()
{
    if (!instance) {
        // Without its layout the bag still mirrors the map: the dialog is
        // kept bare, with no cells, labels or buttons to draw into.
        makeSingleDialog(instance, std::make_shared<bag>(), DialogLayout{.name = "bag", .text = {}, .keepWithoutLayout = true}, "bag");
        VzUIManager::registerBuiltDialog(instance);
    }
    return *instance;
}

// Clamps to 1..MAX_CELLS and rounds the rows up: 80 cells in 6 columns give (80 + 5) / 6 = 14.
// Cells already built by an open window are not changed here.
void bag::setCapacity(int count)
{
    COUNT_MAX = std::clamp(count, 1, MAX_CELLS);
    COUNT_H = (COUNT_MAX + COUNT_W - 1) / COUNT_W;
}

void bag::addItem(const stItem& item)
{
    // The map gets a copy, so the caller's item stays its own. An item without a base record isn't
    // stored; just the full check and the flag at the end run for it.
    auto copy = std::make_shared<stItem>();
    copy->cloneitem(item);
    if (copy->ItemBase) {
        const std::string key = copy->getItemId();
        std::shared_ptr<stItem> held = m_cAllItemMap.get(HashKey(key));
        // Refused only above capacity (at exactly COUNT_MAX a new record is
        // still taken); above it every add is refused, an update of a record
        // the bag holds too.
        if (static_cast<int>(m_cAllItemMap.size()) > COUNT_MAX) {
            notice("system", 31);
            return;
        }
        if (held) {
            // A known id is overwritten in place: pointers handed out by getstItem see the new
            // values, and the map doesn't grow.
            held->cloneitem(*copy);
        } else {
            m_cAllItemMap.put(HashKey(key), copy);
            held = copy;
            // A potion gained joins the automatic potions.
            if (Game::hasMainPlayer()) Game::mainPlayer().AddDrug(held);
        }
        // Comes after the map has its new state, because the dialogs told here refill themselves
        // from the bag's items.
        bagItemChange();
        if (instance && instance->isVisible()) instance->Refresh(key);
        // Runs for an update of a held piece as well as for a new one.
        if (Game::mainPlayer().m_nLevel < strongLevelLimit() && held->ItemBase->type == stItem::ITEM_TYPE_EQUIP)
            StrongEqManager::AddNewitem(*held);
        // Items with these three base ids are used as soon as they arrive, after the map and the
        // grid have been brought up to date.
        if (held->dwBaseID == 86 || held->dwBaseID == 298 || held->dwBaseID == 299) held->useItem();
    }
    // Reached on each accepted add that leaves the bag at COUNT_MAX or above: with a capacity of
    // 90, the 90th record already brings the notice.
    if (isBagFull()) notice("bossTreasure", 0);
    setAutoPickFlag();
}

void bag::delItem(const stItem* item)
{
    if (item && item->ItemBase) {
        const std::string key = item->getItemId();
        // The rest works on the record taken out of the map and not on the caller's item, which
        // may be a copy. gone keeps that record alive until the end, so its location can still be
        // read.
        std::shared_ptr<stItem> gone = m_cAllItemMap.remove(HashKey(key));
        bagItemChange();
        if (!gone) return;
        // A stack used up or dropped is no longer drunk.
        if (Game::hasMainPlayer()) Game::mainPlayer().deleteDrug(*gone);
        itemshowpanel::followBagItem(key);
        if (instance) {
            // The cell follows from the stored index; a record placed outside the grid has no cell
            // to empty. This happens for a hidden window too.
            const int at = gone->location.btIndex;
            if (at >= 0 && at < static_cast<int>(instance->m_cells.size())) {
                auto& cell = instance->m_cells[static_cast<size_t>(at)];
                cell->ClearImage();
                cell->bagSetIconBg("bag_item_di1_1");
            }
        }
    }
    setAutoPickFlag();
}

std::shared_ptr<stItem> bag::getstItem(const std::string& key) { return m_cAllItemMap.get(HashKey(key)); }

// With several stacks of one base id, the first in the map's order is returned; nullptr when there
// is none.
std::shared_ptr<stItem> bag::getbasestItem(int baseId)
{
    for (const auto& e : m_cAllItemMap.getContent())
        if (e.value->dwBaseID == baseId) return e.value;
    return nullptr;
}

// Adds up stack counts and skips null records and counts below 1. Unless withUpgraded is set, a
// record with btStrengCount or btSoulCount above 0 is left out: stacks of 5 and 3 and one
// strengthened piece give 8 without it and 9 with it.
int64_t bag::countIn(const HashMap<std::shared_ptr<stItem>>& items, int baseId, bool withUpgraded)
{
    int64_t n = 0;
    for (const auto& e : items.getContent()) {
        const stItem* it = e.value.get();
        if (!it || it->dwBaseID != baseId || it->dwCount < 1) continue;
        if (!withUpgraded && (it->btStrengCount > 0 || it->btSoulCount > 0)) continue;
        n += it->dwCount;
    }
    return n;
}

// Gives one id per record, whatever its stack count, so the size of the result is not the number
// of pieces.
std::vector<std::string> bag::onlyIdsIn(const HashMap<std::shared_ptr<stItem>>& items, int baseId, bool withUpgraded)
{
    std::vector<std::string> out;
    for (const auto& e : items.getContent()) {
        const stItem* it = e.value.get();
        if (!it || it->dwBaseID != baseId) continue;
        if (!withUpgraded && (it->btStrengCount > 0 || it->btSoulCount > 0)) continue;
        out.push_back(it->getItemId2());
    }
    return out;
}

// countIn sums in 64 bits; the result is capped at INT_MAX, so a huge total can't turn negative.
int bag::getItemCount(int baseId, bool withUpgraded)
{
    return int(std::min<int64_t>(countIn(m_cAllItemMap, baseId, withUpgraded), INT_MAX));
}

std::vector<std::string> bag::getitemOnlyids(int baseId, bool withUpgraded)
{
    return onlyIdsIn(m_cAllItemMap, baseId, withUpgraded);
}

bool bag::isBagFull() { return static_cast<int>(m_cAllItemMap.size()) >= COUNT_MAX; }

void bag::bagItemChange()
{
    // The dialogs that show bag items of their own refill them.
    if (YunMerchantDialog::instance) YunMerchantDialog::instance->refreshBag();
    if (ConsignSalesDialog::instance) ConsignSalesDialog::instance->refreshBag();
}

bool bag::isWarehouse()
{
    return instance && instance->isVisible() && warehouseDialog::instance && warehouseDialog::instance->isVisible();
}

void bag::setMouseItemToContainer(const std::string& key, const stItemLocationNew& dest, const stItemLocationNew& src)
{
    using C = itemboxContainerPanel;
    // The map to search follows from the move: an item bound for the equipment or the store is
    // looked up in the bag, one bound for the bag in the place src names. Any other pair, or an id
    // not found there, leaves rec null and nothing is moved.
    std::shared_ptr<stItem> rec;
    if (dest.btLocation == C::TYPE_EQUIP || dest.btLocation == C::TYPE_STORE)
        rec = getstItem(key);
    else if (dest.btLocation == C::TYPE_BAG && src.btLocation == C::TYPE_EQUIP)
        rec = characterDialog::getstItem(key);
    else if (dest.btLocation == C::TYPE_BAG && src.btLocation == C::TYPE_STORE)
        rec = warehouseDialog::getstItem(key);
    if (!rec) return;
    // A copy is needed because the deletes below take the source map's record away, while the
    // target still has to be given the item.
    auto held = std::make_shared<stItem>();
    held->cloneitem(*rec);
    // Read now, because held->location is overwritten further down and the final redraws still
    // need to know where the item came from.
    const bool fromBag = held->location.btLocation == C::TYPE_BAG;
    if (dest.btLocation == C::TYPE_EQUIP) {
        // The branches share this order: delete from the source, set the new location, add to the
        // target. Setting the location earlier would hand the source's delete an item that already
        // names the target.
        if (fromBag) delItem(held.get());
        held->location = dest;
        characterDialog::addItem(*held);
        if (characterDialog::instance) characterDialog::instance->RefEquip();
        if (fromBag && instance && instance->isVisible()) instance->Refresh();
    } else if (dest.btLocation == C::TYPE_BAG) {
        if (src.btLocation == C::TYPE_EQUIP) {
            const int slot = held->location.btIndex;
            characterDialog::delItem(*held);
            // The slot is emptied: without it the window kept showing the item.
            if (characterDialog::instance) characterDialog::instance->RefEquip(slot);
        } else {
            warehouseDialog::delItem(held.get());
        }
        // addItem draws by location.btIndex, so the bag slot has to be in place before the call.
        held->location = dest;
        addItem(*held);
    } else if (dest.btLocation == C::TYPE_STORE) {
        if (fromBag) delItem(held.get());
        held->location = dest;
        warehouseDialog::addItem(*held);
        if (warehouseDialog::instance && warehouseDialog::instance->isVisible()) warehouseDialog::instance->Refresh(key);
        if (fromBag && instance && instance->isVisible()) instance->Refresh();
    }
}

// Goes by what the cells show and not by the map. The result is -1 for a full grid and also when
// there is no window, so callers can't tell the two apart.
int bag::NowNullIndex()
{
    if (!instance) return -1;
    for (size_t i = 0; i < instance->m_cells.size(); ++i)
        if (!instance->m_cells[i]->hasItem()) return static_cast<int>(i);
    return -1;
}

void bag::resetModel()
{
    // The map and the capacity outlive the window, so they are put back by hand: 6 columns by 15
    // rows, 90 cells.
    m_cAllItemMap.clear();
    COUNT_W = 6;
    COUNT_H = 15;
    COUNT_MAX = 90;
    // Close runs while instance still holds the bag; the pointer is dropped afterwards.
    if (instance) instance->Close();
    instance.reset();
}

void bag::LoadokInit()
{
    VzDialog::LoadokInit();
    setName("bag");
    needSpaceClose = true;
    if (AssetManager* am = AssetManager::current()) {
        if (!am->getTextureAtlas(itembox::ATLAS)) {
            // The item pictures come after the window's own: draw the cells
            // again when they are in.
            m_iconsListener = am->addEventListener(AssetManager::kTextureAdded, [](const std::string& atlas) {
                if (atlas == itembox::ATLAS && instance) instance->Refresh();
            });
            // The listener is in place before the queue starts, so an atlas that loads at once is
            // noticed too.
            am->enqueue(am->services().platformFolder + "/textures/" + itembox::ATLAS + ".vmpk");
            am->loadQueue();
        }
    }
    m_sheet = bits::find<VzTouchSheet>(*this, kGrid);
    if (m_sheet) {
        m_sheet->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
        // Four layers, bottom to top: the quality backgrounds, the icons, the
        // count labels and the slots themselves, so a grid of many slots draws
        // in a few batches. Each slot's parts hang in a holder at the slot's
        // place in their layer; the slot keeps drawing them there.
        const int cells = std::min(COUNT_W * COUNT_H, MAX_CELLS);
        // With 90 cells in 6 columns the layers are 104 * 6 + 16 = 640 wide and 100 * 15 + 12 =
        // 1512 high.
        const float layerW = kPitchX * static_cast<float>(COUNT_W) + 16;
        const float layerH = kPitchY * static_cast<float>((cells + COUNT_W - 1) / COUNT_W) + 12;
        for (auto* layer : {&m_bgLayer, &m_iconLayer, &m_countLayer, &m_slotLayer}) {
            *layer = std::make_shared<VzPanel>();
            (*layer)->setSize(layerW, layerH);
            m_sheet->addChild(*layer);
        }
        // The layers under the slots are pictures and numbers only; touches are left to the slot
        // layer.
        m_bgLayer->setTouchable(false);
        m_iconLayer->setTouchable(false);
        m_countLayer->setTouchable(false);
        for (int i = 0; i < cells; ++i) {
            auto cell = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
            cell->init();
            // Cells run left to right, then down: with 6 columns, cell 8 is in column 2, row 1, at
            // (208, 100).
            const float cx = static_cast<float>(i % COUNT_W) * kPitchX, cy = static_cast<float>(i / COUNT_W) * kPitchY;
            cell->DisplayObject::setPosition(cx, cy);
            cell->setSize(kCell, kCell);
            auto hang = [&](const std::shared_ptr<VzPanel>& layer, std::initializer_list<std::shared_ptr<platform::DisplayObject>> parts) {
                auto holder = platform::Sprite::create();
                holder->setTouchable(false);
                // The holder repeats the cell's offset, so a part keeps its place relative to the
                // slot although it hangs in another layer.
                holder->setPosition(cx, cy);
                for (const auto& part : parts)
                    if (part) holder->addChild(part);
                layer->addChild(holder);
            };
            hang(m_bgLayer, {cell->colorbg()});
            hang(m_iconLayer, {cell->image()});
            hang(m_countLayer, {cell->countlabel(), cell->Zlcountlabel(), cell->Qhcountlabel()});
            m_slotLayer->addChild(cell);
            // The position in m_cells is the location.btIndex that drawCell and delItem look up,
            // so cells must be pushed in grid order.
            m_cells.push_back(cell);
        }
    } else {
        platform::logWarn("bag", "the layout has no grid sheet; the bag shows no cells");
    }
    // A label the layout lacks stays null, and its setter then does nothing.
    for (auto [label, id] : std::initializer_list<std::pair<std::shared_ptr<VzLabel>*, int>>{
             {&m_gold, 47}, {&m_money, 48}, {&m_bindGold, 49}, {&m_bindMoney, 50}}) {
        *label = getLabel(id);
        if (*label) (*label)->setNativeFilter({VzFilter::nameNativeFilter});
    }
    if ((m_arrange = getButton(kArrange)))
        m_arrange->addActionListener([](platform::Event&) {
            BagItemArrangeEncoder msg;
            msg.send();
            msg.Clear();
        });
    if ((m_shopBtn = getButton(kShopButton))) m_shopBtn->addActionListener([this](platform::Event&) { onShopButton(); });
    m_shop = bits::find<VzPanel>(*this, kShopPanel);
    m_shopList = getListBox(kShopList);
    m_shopTemplate = bits::find<VzComponent>(*this, kShopRow);
    // Taken out of the window so the sample row itself isn't shown; the member keeps it alive for
    // OnScriptMsg to clone.
    if (m_shopTemplate) m_shopTemplate->removeFromParent();
    if (m_shopList) {
        m_shopList->setRowHeight(kShopRowH);
        // The shop shows every good the script names.
        m_shopList->setMaxComCount(std::numeric_limits<int>::max());
    }
    if ((m_shopClose = getButton(kShopClose))) m_shopClose->addActionListener([this](platform::Event&) { onShopClose(); });
    showMoney();
    // Every money message ends in the HUD's money event: the labels follow it.
    m_goldSource = control::instance;
    if (control::instance)
        m_goldListener = control::instance->addEventListener(control::GOLD_EVENT, [](platform::Event&) {
            if (instance) instance->showMoney();
        });
    // The window starts out hidden until a caller shows it. The qualified call goes past the bag's
    // own setVisible.
    DisplayObject::setVisible(false);
}

// Reads all four amounts from the player again, so one event is enough whichever currency changed.
void bag::showMoney()
{
    MainPlayer& me = Game::mainPlayer();
    setGold(me.m_dwGold);
    setBingGold(me.m_dwBindGold);
    setMoney(me.m_dwMoney);
    setBingMoney(me.m_dwBindMoney);
}

void bag::drawCell(const stItem& it, bool whole)
{
    const int at = it.location.btIndex;
    if (at < 0 || at >= static_cast<int>(m_cells.size())) return; // outside the grid: kept, not drawn
    auto& cell = m_cells[static_cast<size_t>(at)];
    // When whole is true, Refresh has already cleared the cell and reset its background; a
    // single-cell update does the background here.
    if (!whole) cell->bagSetIconBg("bag_item_di1_1");
    cell->setitem(&it);
    cell->bagSetIconBg(tierBg(it));
    if (it.ItemBase && it.ItemBase->type == stItem::ITEM_TYPE_EQUIP) {
        // The comparison with the worn equipment decides the marks: 0 sets the stronger mark; 3 or
        // 4, or a 2 from the level test, puts the mask on.
        const int wear = StrongEqManager::testWearingEq(it);
        cell->setStronger(wear == 0);
        // Only a whole redraw, which cleared the cell, takes the mask away.
        const bool masked = wear == 3 || wear == 4 || StrongEqManager::testWearingLvl(it) == 2;
        if (whole || masked) cell->setableDress(masked);
    }
}

void bag::Refresh(const std::string& id)
{
    // No id means a whole redraw: all cells are blanked first, so that slots whose item has left
    // the map end up empty. An id the map doesn't hold changes nothing.
    if (id.empty()) {
        for (auto& cell : m_cells) {
            cell->ClearImage();
            cell->bagSetIconBg("bag_item_di1_1");
        }
        for (const auto& e : m_cAllItemMap.getContent()) drawCell(*e.value, true);
        for (auto& r : m_shopRows)
            if (r.baseId > 0) r.box->setBaseItiemMsg(r.baseId);
        return;
    }
    if (auto it = getstItem(id)) {
        // One cell: it is not cleared first, so a mask it shows stays until
        // the next whole redraw.
        drawCell(*it, false);
    }
}

void bag::addtexture()
{
    VzDialog::addtexture();
    for (auto& r : m_shopRows)
        if (r.baseId > 0) r.box->setBaseItiemMsg(r.baseId);
    Refresh();
}

// Each label shows its amount as a bare number.
void bag::setGold(uint32_t v) { if (m_gold) m_gold->setText(std::to_string(v)); }
void bag::setBingGold(uint32_t v) { if (m_bindGold) m_bindGold->setText(std::to_string(v)); }
void bag::setMoney(uint32_t v) { if (m_money) m_money->setText(std::to_string(v)); }
void bag::setBingMoney(uint32_t v) { if (m_bindMoney) m_bindMoney->setText(std::to_string(v)); }

void bag::openWarehouse()
{
    // The stored items are asked for on each opening. The answer isn't awaited: both windows are
    // placed right away.
    BagItemListDecoder ask;
    ask.SetValue("btPosition", itemboxContainerPanel::TYPE_STORE);
    ask.send();
    ask.Clear();
    dockBeside(warehouseDialog::getme());
    if (m_shop) m_shop->setVisible(false);
    setVisible(true);
}

void bag::EquipRecoverytoBag()
{
    dockBeside(EquipRecoveryDialog::getme());
    if (m_shop) m_shop->setVisible(false);
    setVisible(true);
}

void bag::dockBeside(VzDialog& other)
{
    // Centres the pair with a gap of 2: on a stage 1136 wide, a bag of 600 and a window of 400
    // give a total of 1002 and left = 67, so the other starts at 669. Vertically each is centred
    // by its own height.
    const float total = width() + 2 + other.width();
    const float left = (static_cast<float>(Brov_Main::StageWidth) - total) / 2;
    DisplayObject::setPosition(left, (static_cast<float>(Brov_Main::StageHeight) - height()) / 2);
    other.DisplayObject::setPosition(left + width() + 2, (static_cast<float>(Brov_Main::StageHeight) - other.height()) / 2);
}

float bag::getAllwidth() const { return width() + (m_shop ? m_shop->width() : 0.0f); }

bool bag::shopShown() const { return m_shop && m_shop->isVisible(); }

void bag::centreAlone()
{
    DisplayObject::setPosition((static_cast<float>(Brov_Main::StageWidth) - width()) / 2,
                               (static_cast<float>(Brov_Main::StageHeight) - height()) / 2);
}

void bag::onShopButton()
{
    // The button toggles: a second press goes through onShopClose, which also brings back a
    // neighbouring window.
    if (shopShown()) {
        onShopClose();
        return;
    }
    // Also while its pictures still load: it would show up under the shop later.
    if (EquipRecoveryDialog::instance && (EquipRecoveryDialog::instance->isVisible() || EquipRecoveryDialog::instance->isloading()))
        EquipRecoveryDialog::instance->setVisible(false);
    if (warehouseDialog::instance && warehouseDialog::instance->isVisible()) warehouseDialog::instance->setVisible(false);
    if (m_shop) m_shop->setVisible(true);
    // The goods come later as script message code 1; until then the panel shows the rows it
    // already had.
    LuaScript::sendLuaPack("SuiShengShangDian");
    // Centres the bag and shop together: widths of 600 and 300 on a stage of 1136 give (1136 - 900
    // - 2) / 2 = 117.
    DisplayObject::setPosition((static_cast<float>(Brov_Main::StageWidth) - getAllwidth() - 2) / 2,
                               (static_cast<float>(Brov_Main::StageHeight) - height()) / 2);
}

void bag::onShopClose()
{
    if (m_shop) m_shop->setVisible(false);
    // Existence is enough here, since onShopButton hides these windows without closing them. The
    // recovery dialog goes first if both exist; with neither, the bag is centred alone.
    if (EquipRecoveryDialog::instance) {
        dockBeside(*EquipRecoveryDialog::instance);
        EquipRecoveryDialog::instance->setVisible(true);
    } else if (warehouseDialog::instance) {
        const float total = width() + 2 + warehouseDialog::instance->width();
        const float left = (static_cast<float>(Brov_Main::StageWidth) - total) / 2;
        DisplayObject::setPosition(left, y());
        warehouseDialog::instance->setVisible(true);
    } else {
        centreAlone();
    }
}

void bag::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    std::vector<std::string> f;
    std::string cur;
    // Splits on '+' and keeps empty pieces. The push after the loop means f has at least one
    // element, so f[0] can be read even for an empty field.
    for (char ch : fields[0]) {
        if (ch == '+') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    f.push_back(cur);
    // Example: "1+101,205" gives code 1 with the goods 101 and 205. Text that isn't a number reads
    // as 0 and is ignored like the other unknown codes.
    const int code = static_cast<int>(std::strtol(f[0].c_str(), nullptr, 10));
    if (code == 2) {
        notice("system", 32);
        return;
    }
    if (code == 3) {
        if (stUserSettingsEndecoder::settinginfo.boEfMusic())
            if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_arrangebag");
        return;
    }
    if (code != 1) return;
    std::vector<std::string> ids;
    if (f.size() > 1 && !f[1].empty()) {
        std::string id;
        // The added comma closes the last id, so no extra step is needed after the loop. An empty
        // list never gets here and leaves ids empty, which removes all rows below.
        for (char ch : f[1] + ",") {
            if (ch == ',') {
                ids.push_back(id);
                id.clear();
            } else {
                id += ch;
            }
        }
    }
    if (!m_shopList || !m_shopTemplate) return;
    // More rows than goods: the extra rows go; fewer: new rows join.
    while (m_shopRows.size() > ids.size()) {
        // Holds the panel while the list lets go of it, so that it can still be disposed
        // afterwards.
        auto gone = m_shopRows.back().panel;
        m_shopList->Removecom(gone.get());
        gone->dispose();
        m_shopRows.pop_back();
    }
    while (m_shopRows.size() < ids.size()) {
        ShopRow r;
        r.panel = std::make_shared<VzPanel>();
        bits::cloneRow(*r.panel, *m_shopTemplate);
        r.name = bits::find<VzLabel>(*r.panel, kRowName);
        r.price = bits::find<VzLabel>(*r.panel, kRowPrice);
        r.buy = bits::find<VzButton>(*r.panel, kRowBuy);
        r.box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        r.box->init();
        if (auto holder = bits::find<VzPanel>(*r.panel, kRowSlot)) holder->addChild(r.box);
        else r.panel->addChild(r.box);
        // Taken before push_back, so it equals the row's place. Rows are added and removed at the
        // end only, so the captured index stays right, and a click reads baseId at that moment: a
        // reused row buys the good it shows now.
        const size_t index = m_shopRows.size();
        if (r.buy) {
            // The bought piece comes as item messages, no answer of its own:
            // each row is held for the no-reply hold.
            const std::string key = "shopBuy:" + std::to_string(index);
            gateButton(r.buy, key);
            r.buy->addActionListener([this, index, key](platform::Event&) {
                // enter stands last because it starts the hold; a click on a row without a good
                // must not use it up.
                if (index < m_shopRows.size() && m_shopRows[index].baseId > 0 &&
                    actionGate()->enter(key, ActionGate::kNoReplyHoldMs, false))
                    LuaScript::sendLuaPack("SuiShengShangDian_BuyItem", std::to_string(m_shopRows[index].baseId) + ",1");
            });
        }
        m_shopList->Addcom2(r.panel);
        m_shopRows.push_back(std::move(r));
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string& t = ids[i];
        int id = 0;
        // The whole text must be a number: "12a" stops before its end and an empty id is an error,
        // so both are passed over while the other rows are still filled.
        const auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), id);
        // A row whose id is 0 or not a number (nor an int) keeps what it showed.
        if (err == std::errc() && end == t.data() + t.size() && id > 0) setShopItem(m_shopRows[i], id);
    }
}

void bag::setShopItem(ShopRow& row, int id)
{
    // Kept in the row because the buy button, Refresh and addtexture work from it later.
    row.baseId = id;
    row.box->setBaseItiemMsg(id);
    auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    if (base) {
        const std::string colour = hud::colourHex(base->namecolor);
        std::string name = base->showname();
        // The name becomes part of HTML text, so it is escaped; a '<' in it would otherwise be
        // read as markup.
        if (row.name) row.name->setHtmlText("<font color=\"#" + colour + "\">" + hud::escapeHtml(name) + "</font>");
        if (row.price) row.price->setText(std::to_string(base->price));
    } else {
        if (row.name) row.name->setText("");
        if (row.price) row.price->setText("");
    }
    row.panel->setVisible(true);
}

void bag::setVisible(bool v)
{
    VzDialog::setVisible(v);
    // addItem draws into a visible window only, so whatever arrived while the bag was hidden is
    // caught up on here.
    if (v) Refresh();
}

void bag::onClose()
{
    AttributeTrack::upgradableQuery("control", 13);
    // Without a HUD control the bag closes itself; otherwise the potion purchase is put away first
    // and the control does the closing.
    if (!control::instance) {
        Close();
        return;
    }
    if (control::instance->buyDrugShown()) control::instance->setBuyDrug(false);
    control::instance->ClosethisDialog(this);
}

void bag::Close()
{
    // The windows that go with the bag leave with it: the item panel is hidden, the warehouse and
    // the recovery dialog are closed.
    if (itemshowpanel::instance && itemshowpanel::instance->visible()) itemshowpanel::instance->setVisible(false);
    if (warehouseDialog::instance) warehouseDialog::instance->Close();
    if (EquipRecoveryDialog::instance) EquipRecoveryDialog::instance->Close();
    // Removed from the control it was added to and not from control::instance, which may be
    // another object by now. A control that is gone locks to null.
    if (auto c = m_goldSource.lock(); c && m_goldListener) c->removeEventListener(control::GOLD_EVENT, m_goldListener);
    // 0 stands for no listener, so a second Close finds nothing left to remove.
    m_goldListener = 0;
    if (m_iconsListener)
        if (AssetManager* am = AssetManager::current()) am->removeEventListener(m_iconsListener);
    m_iconsListener = 0;
    // Drops the window's own references before the base class closes it. The item map is left
    // alone, so the next window can be filled from it.
    m_cells.clear();
    m_bgLayer.reset();
    m_iconLayer.reset();
    m_countLayer.reset();
    m_slotLayer.reset();
    m_shopRows.clear();
    VzDialog::Close();
}

} // namespace client
