/*
 * Sends team creation and invitations, with _waitingLst carrying a name from invite() over to
 * CreateHandle() when there is no team yet.
 */
#include "ui/team/TeamStaticOp.h"

#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "ui/team/MsgDef/TeamMessages.h"

namespace client {

void TeamStaticOp::Createteam()
{
    TeamBuildEncoder m;
    m.send();
    m.Clear();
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
        // Only one name is held: a second invite before the team exists replaces the first.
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
