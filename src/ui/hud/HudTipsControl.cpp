// The HUD's battle-team invitation tip and better-equipment popup, and the
// boss tip's go button.
#include "component/VzPanel.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/StrongEqManager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/zqh/KfyzTeamTip.h"

namespace client {

// Feeds the HUD's tips: it shows a team invitation, passes better-equipment calls on to the gear
// popup when there is one, and offers bag items to the equipment manager after a level or rebirth
// gain. An invitation that arrives while panel 441 is showing is dropped, so the names on screen
// stay those of the first one.
void control::showBattelTeam(const stGlobalMinGuildInviteInterRet* ret)
{
    if (!ret || panel(441)->visible()) return;
    m_sFriendName = ret->GetString("szName");
    m_sTeamName = ret->GetString("szGuildName");
    setTip(441, true);
    RefIconNums();
}

void control::hasStrongerEqUI(const stItem& st, std::function<void(int)> handle, int index)
{
    if (gearPopup_) gearPopup_->hasStrongerEqUI(st, std::move(handle), index);
}

void control::oneqStrongerEq()
{
    if (gearPopup_) gearPopup_->oneqStrongerEq();
}

void control::removeAutoOn()
{
    if (gearPopup_) gearPopup_->removeAutoOn();
}

namespace {

// Every bag item of the player's job within both limits goes to the manager.
void offerBagEquipment(int maxWearLevel, int maxRebirthLevel)
{
    if (!Game::hasMainPlayer()) return;
    const int job = Game::mainPlayer().m_nJob;
    for (const auto& item : bag::m_cAllItemMap.values()) {
        if (!item || !item->ItemBase) continue;
        const stItemBase& b = *item->ItemBase;
        // Both limits include their own value, and the job must match exactly.
        if (b.wearlvl <= maxWearLevel && b.m_nReviveLv <= maxRebirthLevel && b.job == job) StrongEqManager::AddNewitem(*item);
    }
}

} // namespace

void control::lvlupCheckBagEqStrong(int lvl)
{
    if (lvl > 80 || !Game::hasMainPlayer()) return;
    // The level just reached is paired with the current rebirth level; the rebirth check below
    // pairs them the other way round.
    offerBagEquipment(lvl, Game::mainPlayer().ZSlevel);
}

void control::zslvlupCheckBagEqStrong(int lvl)
{
    if (lvl > 80 || !Game::hasMainPlayer()) return;
    offerBagEquipment(Game::mainPlayer().m_nLevel, lvl);
}

} // namespace client
