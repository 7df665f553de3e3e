#include "ui/StrongEqManager.h"

#include <algorithm>

#include "StructDefines/stItem.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/character/characterDialog.h"

namespace client {

namespace {

bool tracked(int slot) { return (slot >= 0 && slot <= 11) || (slot >= 16 && slot <= 25); }

} // namespace

int StrongEqManager::testWearingEq(const stItem& item)
{
    if (!item.ItemBase) return 1;
    const stItemBase& b = *item.ItemBase;
    MainPlayer& me = Game::mainPlayer();
    if (b.job != 0 && b.job != me.m_nJob) return 3;
    const int playerSex = me.m_nSex == 2 ? 2 : 1;
    if (b.subtype == stItem::EQUIP_CLOTHES && b.sex != 0 && b.sex != playerSex) return 4;
    if (!tracked(b.subtype)) return 1;
    stItem copy;
    copy.cloneitem(item);
    const int score = copy.getEquipScore(me.m_nJob);
    auto wornScore = [&](int slot) {
        auto w = characterDialog::getIndexstItem(slot);
        return w ? w->getEquipScore(me.m_nJob) : -1;
    };
    int against;
    if (b.subtype >= stItem::EQUIP_BRACELET_LEFT && b.subtype <= stItem::EQUIP_RING_RIGHT) {
        const int left = b.subtype <= stItem::EQUIP_BRACELET_RIGHT ? stItem::EQUIP_BRACELET_LEFT : stItem::EQUIP_RING_LEFT;
        against = std::min(wornScore(left), wornScore(left + 1));
    } else {
        against = wornScore(b.subtype);
    }
    return score > against ? 0 : 1;
}

int StrongEqManager::testWearingLvl(const stItem& item)
{
    if (!item.ItemBase) return 1;
    MainPlayer& me = Game::mainPlayer();
    if (item.ItemBase->wearlvl > me.m_nLevel || item.ItemBase->m_nReviveLv > me.ZSlevel) return 2;
    return 1;
}

void StrongEqManager::AddNewitem(const stItem&) { StandInCalls::note("StrongEqManager.AddNewitem"); }

} // namespace client
