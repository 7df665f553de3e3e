// The main player's auto-pick lists of ground items.
#include <algorithm>

#include "MsgDefines/AvatarPickItemEndecoder.h"
#include "StructDefines/stMapItem.h"
#include "core/Brov_Main.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/BdfManager.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

void MainPlayer::RefreshMapItem() {
    for (auto& list : m_AutoPickMap) list.clear();
    if (stMapItem::ItemList* store = stMapItem::store()) {
        for (auto& [key, cell] : *store) {
            for (auto& [id, item] : cell) {
                if (!item) continue;
                item->UpdateAutoPickItem();
                const int cls = item->firstAutoPickClass();
                if (cls >= 0) m_AutoPickMap[size_t(cls)].push_back(item);
            }
        }
    }
    SortPickItems();
}

void MainPlayer::SortPickItems() {
    const int64_t t = int64_t(now());
    if (t - lastSortTime < SORT_PICK_INTERVAL_MS) return;
    lastSortTime = t;
    // The later an item's refusal as another's (nextpicktime), the further
    // behind it goes; among items of the same time the nearest comes first.
    // (A rule of "farther or later goes behind" alone is no strict order: two
    // items can each be behind the other, and sorting with it is undefined.)
    const int px = m_nMapX, py = m_nMapY;
    auto key = [px, py](const std::shared_ptr<stMapItem>& item) {
        const int64_t dx = item->nTitleX - px, dy = item->nTitleY - py;
        return std::pair<int64_t, int64_t>(item->nextpicktime, dx * dx + dy * dy);
    };
    for (auto& list : m_AutoPickMap)
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void MainPlayer::PickUpItem(int x, int y) {
    const int64_t t = int64_t(now());
    if (t - m_nLastPickTime <= PICK_SPACING_MS) return;
    stMapItem::ItemList* store = stMapItem::store();
    if (!store) return;
    auto cell = store->find(std::to_string(x) + "_" + std::to_string(y));
    if (cell == store->end() || cell->second.empty()) return;
    if (m_boAutoPickError) {
        if (t - nNOBAG > BAG_FULL_TIP_MS) {
            nNOBAG = t;
            if (const std::string* full = BdfManager::getGlobalString("bossTreasure", 3))
                setServerGlobalStringText(*full, 6, nullptr);
        }
        return;
    }
    const stMapItem::Ptr& item = cell->second.begin()->second;
    if (!item) return;
    m_nLastPickTime = t;
    AvatarPickItemEndecoder msg;
    msg.SetValue("btErrorCode", int64_t(0));
    msg.SetValue("i64Id", item->i64Id);
    msg.SetValue("wX", int64_t(item->nTitleX));
    msg.SetValue("wY", int64_t(item->nTitleY));
    msg.send();
}

void MainPlayer::autoPickItem() {
    if (m_boAutoPickError) return;
    for (const auto& list : m_AutoPickMap) {
        if (list.empty()) continue;
        const stMapItem& item = *list.front();
        const bool mayTake = item.m_nOwnerId == Brov_Main::dwUserOnlyId2() || item.m_nOwnerId == "0_0" || m_nGroupID != 0;
        if (!mayTake) return;
        gamemap& map = gamemap::getme();
        const int x = item.nTitleX, y = item.nTitleY;
        // Planned again on every idle step, unless the gate chain (a walk
        // across maps) already ends there.
        if (map.m_MapGameRoad && map.m_MapGameRoad->nDestX == x && map.m_MapGameRoad->nDestY == y) return;
        map.findAPath(map.mapId(), map.mapId(), x, y);
        return;
    }
}

bool MainPlayer::havePickItem() const {
    if (m_boAutoPickError) return false;
    for (const auto& list : m_AutoPickMap)
        if (!list.empty()) return true;
    return false;
}

} // namespace client
