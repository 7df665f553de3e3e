// The HUD's battle-team invitation tip and better-equipment popup, and the
// boss tip's go button.
#include "component/VzPanel.h"
#include "ui/control.h"
#include "ui/hud/HudGearPopup.h"
#include "ui/zqh/KfyzTeamTip.h"

namespace client {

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

} // namespace client
