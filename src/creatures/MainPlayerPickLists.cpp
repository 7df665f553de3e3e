// The main player's auto-pick lists of ground items.
#include <algorithm>

#include "StructDefines/stMapItem.h"
#include "creatures/MainPlayer.h"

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
    if (t - m_nLastSortPickTime < SORT_PICK_INTERVAL_MS) return;
    m_nLastSortPickTime = t;
    // An item the server refused goes behind the others until its skip time
    // is over; among the rest the nearest comes first. (A rule of "farther or
    // later goes behind" alone is no strict order: two items can each be
    // behind the other, and sorting with it is undefined.)
    const int px = m_nMapX, py = m_nMapY;
    auto key = [px, py](const std::shared_ptr<stMapItem>& item) {
        const int64_t dx = item->nTitleX - px, dy = item->nTitleY - py;
        return std::pair<int64_t, int64_t>(item->nextpicktime, dx * dx + dy * dy);
    };
    for (auto& list : m_AutoPickMap)
        std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

} // namespace client
