/*
 * Ground item messages wait in a queue, are applied to the current map view's store within each
 * frame's time, and leave their objects in a pool for reuse. An incoming message first cancels a
 * waiting one of the opposite kind with the same id. Applying an add fills a pooled or new object,
 * stores it by cell and id, and hangs its picture and label on two shared layers. The ways out of
 * the store here all run through DisposeMapItem, which refills the pool, so the pool has to be
 * cleared after the store. The store belongs to gamemap::ins, while queue, pool and layers are
 * static and outlive it.
 */
#include "StructDefines/stMapItem.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "MsgDefines/MapItemEventAdd.h"
#include "MsgDefines/MapItemEventDel.h"
#include "StructDefines/stItem.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BaseFunctions.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

std::shared_ptr<platform::Sprite> stMapItem::g_GroundItemSprite;
std::shared_ptr<platform::Sprite> stMapItem::g_GroundItemNameSprite;

namespace {

constexpr std::string_view kTag = "grounditem";

struct Queued {
    std::unique_ptr<Struct> msg;
    bool add = false;
    std::string id2;    // the item's id in its "lo_hi" form
    uint64_t entry = 0; // map entries received when it came (gamemap::entriesReceived)
};

struct State {
    std::deque<Queued> queue;
    std::deque<stMapItem::Ptr> pool;
};

// A function-local static is built on first use, so queue and pool do not depend on the
// initialisation order of other source files.
State& state() {
    static State s;
    return s;
}

// Without an engine the time is 0, which keeps CheckMapItem from starting a cleanup, as 0 minus a
// last check time of 0 or later never exceeds the interval.
int64_t now() {
    StageEngine* engine = StageEngine::current();
    return engine ? engine->clock().nowMs() : 0;
}

std::string cellKey(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

// Reverses cellKey: "12_7" gives x 12 and y 7. A missing "_" is caught by the first test, while
// text that is no number or overflows an int makes stoi throw and ends in false. On false x may
// already be written, as with "12_", so callers use the pair only on true.
bool parseCellKey(const std::string& key, int& x, int& y) {
    const size_t cut = key.find('_');
    if (cut == std::string::npos) return false;
    try {
        x = std::stoi(key.substr(0, cut));
        y = std::stoi(key.substr(cut + 1));
    } catch (...) {
        return false;
    }
    return true;
}

// An applied or cancelled message is released.
void recycle(std::unique_ptr<Struct> msg) {
    if (msg) msg->Clear();
}

MainPlayer* player() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

// Takes the item out of the first auto-pick list that holds it.
void leaveAutoPick(const stMapItem* item) {
    MainPlayer* p = player();
    if (!p || !item) return;
    // addItem puts an item into one list at most, so the search can stop at the first hit.
    // Returning right after the erase also avoids using the invalidated iterator.
    for (auto& list : p->m_AutoPickMap) {
        auto it = std::find_if(list.begin(), list.end(), [&](const stMapItem::Ptr& e) { return e.get() == item; });
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
}

void refreshPlayerLists() {
    if (MainPlayer* p = player()) p->RefreshMapItem();
}

void apply(std::unique_ptr<Struct> msg);

} // namespace

stMapItem::stMapItem() = default;

stMapItem::~stMapItem() { release(); }

// ---------------------------------------------------------------- the queue

void stMapItem::onMsg(std::unique_ptr<Struct> msg) {
    if (!msg) return;
    Queued q;
    // The stamp is taken on arrival, not when the message is applied, so onMapChange can tell
    // which map entry it belongs to.
    q.entry = gamemap::entriesReceived();
    // Told apart by their class: a record read from a buffer carries the
    // buffer's head, one made by hand may not.
    if (dynamic_cast<MapItemEventAdd*>(msg.get())) {
        q.add = true;
        q.id2 = BaseFunctions::ReadInt64Str2(msg->GetInt64("i64ItemID"));
    } else if (dynamic_cast<MapItemEventDel*>(msg.get())) {
        q.id2 = BaseFunctions::ReadInt64Str2(msg->GetInt64("i64Id"));
    } else {
        platform::logWarn(kTag, "message " + std::to_string(msg->cmd()) + " is not a ground item message: dropped");
        recycle(std::move(msg));
        return;
    }
    auto& queue = state().queue;
    // Only the opposite kind matches, so two adds of one id both stay queued and the later one
    // replaces the earlier when applied to the same cell.
    auto other = std::find_if(queue.begin(), queue.end(), [&](const Queued& e) { return e.add != q.add && e.id2 == q.id2; });
    if (other != queue.end()) {
        recycle(std::move(other->msg));
        queue.erase(other);
        if (!q.add) { // a remove cancels a waiting add and goes with it
            recycle(std::move(msg));
            return;
        }
    }
    q.msg = std::move(msg);
    queue.push_back(std::move(q));
}

void stMapItem::Process() {
    auto& queue = state().queue;
    if (queue.empty()) return;
    if (!Game::getme() || Brov_Main::g_gameProc != Brov_Main::PROG_GAME || !gamemap::ins) return;
    StageEngine* engine = StageEngine::current();
    if (!engine) return;
    const int budget = engine->averageFrameTime;
    // The time is checked before each message, not during one, so the last message may run past
    // the budget. What remains waits for a later call, in order.
    while (!queue.empty() && engine->frameElapsed() <= budget) {
        std::unique_ptr<Struct> msg = std::move(queue.front().msg);
        // The entry leaves the queue before it is applied, so a message whose handling throws is
        // not tried again.
        queue.pop_front();
        apply(std::move(msg));
    }
}

size_t stMapItem::queuedCount() { return state().queue.size(); }

namespace {

void addItem(std::unique_ptr<Struct> msg) {
    auto* add = static_cast<MapItemEventAdd*>(msg.get());
    const int x = int(add->GetInt("wX")), y = int(add->GetInt("wY"));
    // The new object is fetched before an older item with this id is disposed of below, so the two
    // can never be the same object.
    stMapItem::Ptr item = stMapItem::GetMapItem(x, y, *add);
    item->UpdateAutoPickItem();
    item->showName(stMapItem::boShowItemName);
    item->setUseID(add->GetInt64("i64OwnerId").data());
    const bool shaded = gamemap::ins && gamemap::ins->cellShaded(x, y);
    if (item->picture) item->picture->setAlpha(shaded ? 0.5f : 1.0f);
    if (item->label) item->label->setAlpha(shaded ? 0.5f : 1.0f);

    stMapItem::ItemList& list = gamemap::ins->m_ItemList;
    stMapItem::CellItems& cell = list[cellKey(x, y)];
    const std::string id = item->szI64IDstr1();
    if (auto old = cell.find(id); old != cell.end()) {
        // The local pointer keeps the replaced item alive after its map entry is erased, until it
        // has been taken off its layers and pooled.
        stMapItem::Ptr previous = std::move(old->second);
        cell.erase(old);
        leaveAutoPick(previous.get());
        stMapItem::DisposeMapItem(previous);
    }
    cell[id] = item;
    item->LoadImage();
    stMapItem::ensureLayers();
    if (item->picture && item->picture->parent() != stMapItem::g_GroundItemSprite.get())
        stMapItem::g_GroundItemSprite->addChild(item->picture);
    if (MainPlayer* p = player()) {
        // The class depends on the flags that UpdateAutoPickItem set above. An item matching
        // several classes joins only the lowest one, and -1 leaves it out of the lists.
        const int cls = item->firstAutoPickClass();
        if (cls >= 0) p->m_AutoPickMap[size_t(cls)].push_back(item);
    }
    // When a cleanup is due it covers the item just stored as well: if that lies outside the kept
    // range, it goes back to the pool at once.
    stMapItem::CheckMapItem();
    if (MainPlayer* p = player()) p->SortPickItems();
    recycle(std::move(msg));
}

void removeItem(std::unique_ptr<Struct> msg) {
    const int x = int(msg->GetInt("wX")), y = int(msg->GetInt("wY"));
    stMapItem::RemoveFromStore(x, y, BaseFunctions::ReadInt64Str(msg->GetInt64("i64Id")));
    stMapItem::CheckMapItem();
    recycle(std::move(msg));
}

void apply(std::unique_ptr<Struct> msg) {
    if (dynamic_cast<MapItemEventAdd*>(msg.get()))
        addItem(std::move(msg));
    else
        removeItem(std::move(msg));
}

} // namespace

// ---------------------------------------------------------------- the store

stMapItem::ItemList* stMapItem::store() { return gamemap::ins ? &gamemap::ins->m_ItemList : nullptr; }

// Both map levels are searched with find, so a miss creates no empty cell. The item is moved out
// before its entry is erased, which keeps it alive for the clean-up steps that follow.
bool stMapItem::RemoveFromStore(int x, int y, const std::string& decimalId) {
    ItemList* list = store();
    if (!list) return false;
    auto cell = list->find(cellKey(x, y));
    if (cell == list->end()) return false;
    auto it = cell->second.find(decimalId);
    if (it == cell->second.end()) return false;
    Ptr item = std::move(it->second);
    cell->second.erase(it);
    if (cell->second.empty()) list->erase(cell);
    if (MainPlayer* p = player()) {
        // The weak reference would not expire by itself, because the pool keeps the object alive;
        // left set, it could later point to a different item in the reused object.
        if (p->m_pMouseMapClickItem.lock() == item) p->m_pMouseMapClickItem.reset();
    }
    leaveAutoPick(item.get());
    DisposeMapItem(item);
    return true;
}

stMapItem::Ptr stMapItem::FindById2(const std::string& id2) {
    ItemList* list = store();
    if (!list) return nullptr;
    for (auto& [key, cell] : *list)
        for (auto& [id, item] : cell)
            if (item && item->szI64IDstr() == id2) return item;
    return nullptr;
}

// Fewer than 8 id bytes give an empty text, the same result as an unknown item. A stored item
// named Herb with count 3 gives "Herbx3".
std::string stMapItem::pickedText(const std::vector<uint8_t>& id) {
    if (id.size() < 8) return {};
    Ptr item = FindById2(BaseFunctions::ReadInt64Str2(id));
    return item ? item->nName + "x" + std::to_string(item->nCount) : std::string();
}

void stMapItem::pausePick(const std::vector<uint8_t>& id, int64_t untilMs) {
    if (id.size() < 8) return;
    if (Ptr item = FindById2(BaseFunctions::ReadInt64Str2(id))) item->nextpicktime = untilMs;
}

void stMapItem::removeGone(const std::vector<uint8_t>& id, int x, int y) {
    if (id.size() >= 8) RemoveFromStore(x, y, BaseFunctions::ReadInt64Str(id));
}

void stMapItem::CheckMapItem() {
    const int64_t t = now();
    // Exactly 60000 ms is still too early; 60001 ms runs the cleanup.
    if (t - m_nLastCheckTime <= CHECK_INTERVAL_MS) return;
    // The time is noted before store and player are checked, so a call that finds either missing
    // also uses up the interval.
    m_nLastCheckTime = t;
    ItemList* list = store();
    MainPlayer* p = player();
    if (!list || !p) return;
    try {
        // Both borders belong to the kept range: a player at x 5 keeps columns 0 to 17, and column
        // 18 is emptied.
        const int minX = std::max(0, p->m_nMapX - KEEP_CELLS), maxX = p->m_nMapX + KEEP_CELLS;
        const int minY = std::max(0, p->m_nMapY - KEEP_CELLS), maxY = p->m_nMapY + KEEP_CELLS;
        for (auto& [key, cell] : *list) {
            int x = 0, y = 0;
            if (!parseCellKey(key, x, y)) continue;
            if (x >= minX && x <= maxX && y >= minY && y <= maxY) continue;
            // DisposeMapItem changes the pool and the auto-pick lists but not the store, so
            // looping over the cell while calling it is valid.
            for (auto& [id, item] : cell) DisposeMapItem(item);
            cell.clear(); // the key stays, as the cleanup leaves it
        }
        p->RefreshMapItem();
    } catch (const std::exception& e) {
        platform::logWarn(kTag, std::string("cleanup failed: ") + e.what());
    }
}

void stMapItem::disposeFar(int x, int y, int cells) {
    ItemList* list = store();
    if (!list) return;
    for (auto& [key, cell] : *list) {
        int cx = 0, cy = 0;
        if (!parseCellKey(key, cx, cy)) continue;
        // An item stays only when both distances are below the limit. With 10 cells around x 100,
        // columns 91 to 109 stay and 110 goes, even if y is equal.
        if (std::abs(cx - x) < cells && std::abs(cy - y) < cells) continue;
        for (auto& [id, item] : cell) DisposeMapItem(item);
        cell.clear();
    }
    refreshPlayerLists();
}

void stMapItem::onMapChange(uint64_t entry) {
    // What the server sent for the old map must not be applied on the new
    // one; what it sent after this entry is for the map being entered.
    auto& queue = state().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        // For entry 5, a message stamped 4 is dropped and one stamped 5 stays. The default of
        // UINT64_MAX is above any real stamp, so it empties the queue.
        if (it->entry < entry) {
            recycle(std::move(it->msg));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    if (ItemList* list = store()) {
        for (auto& [key, cell] : *list)
            for (auto& [id, item] : cell) DisposeMapItem(item);
        list->clear();
    }
    if (MainPlayer* p = player()) p->m_pMouseMapClickItem.reset();
    refreshPlayerLists();
    // This has to follow the loop over the store, which has just put those items into the pool.
    ClearMapItemPool();
}

// ---------------------------------------------------------------- the pool

stMapItem::Ptr stMapItem::GetMapItem(int x, int y, const MapItemEventAdd& add) {
    // The oldest pooled object is reused first and may still carry its old picture and label
    // objects, which saves creating them again.
    auto& pool = state().pool;
    Ptr item;
    if (!pool.empty()) {
        item = std::move(pool.front());
        pool.pop_front();
    } else {
        item = std::make_shared<stMapItem>();
    }
    // The cell has to be set before item runs, because item sets the label text and szname
    // positions the label from the cell.
    item->place(x, y);
    item->item(add);
    return item;
}

void stMapItem::DisposeMapItem(const Ptr& item) {
    if (!item) return;
    if (item->picture) {
        item->picture->setTexture(nullptr);
        item->picture->removeFromParent();
    }
    item->boImageLoadOK = false;
    if (item->label) item->label->removeFromParent();
    // Only the cached texts are cleared here; the raw id bytes stay until item or release
    // overwrites them.
    item->id1_.clear();
    item->id2_.clear();
    leaveAutoPick(item.get());
    auto& pool = state().pool;
    // The search keeps an item from entering the pool twice; a duplicate would be handed out for
    // two adds, and both would then share one object.
    if (std::find(pool.begin(), pool.end(), item) == pool.end()) pool.push_back(item);
}

void stMapItem::ClearMapItemPool() {
    auto& pool = state().pool;
    for (auto& item : pool) {
        // Release is called directly because another shared pointer may keep the object alive; its
        // picture and label leave their layers in either case.
        item->release();
        item->IsForceShow = false;
    }
    pool.clear();
}

size_t stMapItem::poolSize() { return state().pool.size(); }

// Creates whichever layer is missing and leaves an existing one alone, so it can be called before
// each addChild. The new sprites have no parent yet.
void stMapItem::ensureLayers() {
    if (!g_GroundItemSprite) {
        g_GroundItemSprite = platform::Sprite::create();
    }
    if (!g_GroundItemNameSprite) {
        g_GroundItemNameSprite = platform::Sprite::create();
    }
}

void stMapItem::reset() {
    if (ItemList* list = store()) {
        for (auto& [key, cell] : *list)
            for (auto& [id, item] : cell) DisposeMapItem(item);
        list->clear();
    }
    auto& s = state();
    while (!s.queue.empty()) {
        recycle(std::move(s.queue.front().msg));
        s.queue.pop_front();
    }
    ClearMapItemPool();
    // The layers are detached while the pointers still reach them; dropping the pointers first
    // would leave no way to do so here.
    if (g_GroundItemSprite) g_GroundItemSprite->removeFromParent();
    if (g_GroundItemNameSprite) g_GroundItemNameSprite->removeFromParent();
    g_GroundItemSprite.reset();
    g_GroundItemNameSprite.reset();
    boShowItemName = true;
    m_nLastCheckTime = 0;
}

// ---------------------------------------------------------------- one item

void stMapItem::release() {
    if (picture) {
        picture->setTexture(nullptr);
        picture->removeFromParent();
    }
    if (label) label->removeFromParent();
    picture.reset();
    label.reset();
    i64Id.fill(0);
    id1_.clear();
    id2_.clear();
    boImageLoadOK = false;
}

void stMapItem::place(int x, int y) {
    nTitleX = x;
    nTitleY = y;
}

// The text is built on first use and cached, as in szI64IDstr1, so code that changes i64Id must
// clear both caches, as item and release do. The returned reference shows the cache itself and
// changes with it.
const std::string& stMapItem::szI64IDstr() {
    if (id2_.empty()) id2_ = BaseFunctions::ReadInt64Str2(i64Id);
    return id2_;
}

const std::string& stMapItem::szI64IDstr1() {
    if (id1_.empty()) id1_ = BaseFunctions::ReadInt64Str(i64Id);
    return id1_;
}

void stMapItem::szname(std::string text) {
    szname_ = std::move(text);
    if (!label) {
        label = platform::TextField::create(LABEL_WIDTH, LABEL_HEIGHT);
        label->setFontSize(16);
        label->setColor(0xFFFFFF);
        label->setHAlign(platform::HAlign::Center);
        label->setVAlign(platform::VAlign::Center);
        label->setTouchable(false);
        label->setBatchable(true);
    }
    label->setText(szname_);
    // Centres the label on the cell and ends it at the cell's centre line: cell (3, 2) has its
    // centre at (196, 100), so the label starts at (146, 82).
    label->setPosition(posX() - LABEL_WIDTH / 2.0f, posY() - LABEL_HEIGHT);
}

// The pointer must lead to at least 8 readable bytes; they are turned into text at once and the
// pointer is not kept.
void stMapItem::setUseID(const uint8_t* bytes8) {
    m_nOwnerId = BaseFunctions::ReadInt64Str2(std::span<const uint8_t>(bytes8, 8));
}

void stMapItem::item(const MapItemEventAdd& add) {
    i64Id = add.GetInt64("i64ItemID");
    id1_.clear();
    id2_.clear();
    nID = int(add.GetInt("dwBaseID"));
    nCount = int(add.GetInt("dwCount"));
    // Clears a pause that pausePick may have left on a reused object.
    nextpicktime = 0;
    IsGold = nID == stItem::_GOLD_ID_;
    std::shared_ptr<stItemBase> base = mydb_gamecfg::mydb_item_base_map_get(nID);
    // An id without a table entry still gives a usable item, with an empty name, icon 0 and a
    // white label.
    nName = base ? base->name : std::string();
    nIcon = base ? base->icon : 0;
    const uint32_t colour = base ? base->namecolor : 0;
    IsForceShow = colour != 0;
    std::string text = nName;
    // Only the label gets the count: Herb with count 3 shows "Herb(3)", while nName stays "Herb"
    // for pickedText. Gold and single items get no suffix.
    if (base && nCount > 1 && !IsGold) text += "(" + std::to_string(nCount) + ")";
    szname(text);
    // This must follow szname, which creates the label when there is none. A reused label also
    // needs its colour set back to white here.
    label->setColor(colour ? colour : 0xFFFFFF);
}

void stMapItem::UpdateAutoPickItem() {
    // All flags are cleared first, since a reused object still has those of its previous item; an
    // unknown base id then leaves every flag false.
    IsAutoPickItem = IsAutoPickItem1 = IsAutoPickItem2 = IsAutoPickItem3 = IsAutoPickItem4 = false;
    std::shared_ptr<stItemBase> base = mydb_gamecfg::mydb_item_base_map_get(nID);
    if (!base) return;
    const auto& s = stUserSettingsEndecoder::settinginfo;
    int colour = 0;
    // Only a text of one digit counts: "6" gives 6, while "12", a letter or an empty text gives 0.
    if (base->colorType.size() == 1 && base->colorType[0] >= '0' && base->colorType[0] <= '9')
        colour = base->colorType[0] - '0';
    const bool gold = nID == stItem::_GOLD_ID_;
    if (base->typeex == stItem::PICKITEM_TYPE_EQUIP) {
        IsAutoPickItem = s.boPickItemRed() && colour == 6;
        // Independent of the flag above: with a limit of 4, an item of colour 6 can set both, and
        // firstAutoPickClass then returns 0.
        IsAutoPickItem1 = s.boPickItemLv() && colour >= s.nPickItemLvl();
    } else if (base->typeex == stItem::PICKITEM_TYPE_USUALLY && s.boPickItemOther() && !gold) {
        IsAutoPickItem2 = true;
    } else if (base->typeex == stItem::PICKITEM_TYPE_DRUG && s.boPickItemDrug() && !gold) {
        IsAutoPickItem3 = true;
    } else if (gold && s.boPickItemGold()) {
        // Gold of the usual or drug type gets here because both branches above exclude it; gold of
        // the equip type would stop at the first branch.
        IsAutoPickItem4 = true;
    }
}

int stMapItem::firstAutoPickClass() const {
    const bool flags[AUTO_PICK_CLASSES] = {IsAutoPickItem, IsAutoPickItem1, IsAutoPickItem2, IsAutoPickItem3,
                                           IsAutoPickItem4};
    for (int i = 0; i < AUTO_PICK_CLASSES; ++i)
        if (flags[i]) return i;
    return -1;
}

void stMapItem::LoadImage() {
    if (!picture) {
        picture = platform::Image::create();
        picture->setTouchable(false);
    }
    std::shared_ptr<platform::Texture> tex;
    if (AssetManager* assets = AssetManager::current())
        tex = assets->getTextureInAtlas(ATLAS, "dropout_" + std::to_string(nIcon));
    // Without a texture the picture exists but stays blank, and boImageLoadOK keeps its value.
    if (!tex) return;
    picture->setTexture(tex);
    // The size has to follow the texture before the next line halves it to centre the picture on
    // the cell.
    picture->readjustSize();
    picture->setPosition(posX() - picture->width() / 2, posY() - picture->height() / 2);
    boImageLoadOK = true;
}

void stMapItem::showName(bool flag) {
    if (!label) szname(szname_);
    ensureLayers();
    // A false flag hides the name only when neither the item's own IsForceShow nor the global
    // switch asks for it.
    if (flag || IsForceShow || boShowItemName) {
        label->setPosition(posX() - label->width() / 2, posY() - label->height());
        if (label->parent() != g_GroundItemNameSprite.get()) g_GroundItemNameSprite->addChild(label);
    } else {
        label->removeFromParent();
    }
}

} // namespace client
