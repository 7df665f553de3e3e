#include "ui/team/TeamStaticOp.h"

#include "component/ActionGate.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/TeammDialog.h"

namespace client {

bool TeamStaticOp::Createteam()
{
    ActionGate holds;
    holds.join(TeammDialog::kDialogName);
    if (!holds.enter(kCreateAction)) return false;
    TeamBuildEncoder m;
    m.send();
    m.Clear();
    return true;
}

void TeamStaticOp::createAnswered()
{
    ActionGate holds;
    holds.join(TeammDialog::kDialogName);
    holds.release(kCreateAction);
}

void TeamStaticOp::CreateHandle()
{
    if (_waitingLst.empty()) return;
    TeamInviteEnDecoder m;
    m.SetValue("szName", _waitingLst);
    m.send();
    m.Clear();
    _waitingLst.clear();
}

void TeamStaticOp::invite(const std::string& name)
{
    if (name.empty()) return;
    if (Game::hasMainPlayer() && Game::mainPlayer().m_nGroupID == 0) {
        _waitingLst = name;
        Createteam();
        return;
    }
    TeamInviteEnDecoder m;
    m.SetValue("szName", name);
    m.send();
    m.Clear();
}

} // namespace client
