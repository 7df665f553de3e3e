/*
 * Turns the team messages of one command group into notices, HUD invitations, team dialog updates
 * and one automatic reply. Init hangs a lambda into the pump's group table, and it passes each
 * message to ProcessMsg, which picks a case by number, decodes the bytes, copies out what it
 * needs, clears the message and then acts. What outlives a message is kept elsewhere: the group
 * type on the main player, the rest in the team dialog and TeamStaticOp. reset takes the handler
 * out again, empties the waiting list and closes an open dialog.
 */
#include "core/MsgProc_Group.h"

#include <cstdlib>

#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/MsgProc.h"
#include "creatures/MainPlayer.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/TeammDialog.h"
#include "ui/team/asktointvGroup.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

// The main player is touched only behind hasMainPlayer(); without one the own name is the empty
// string.
std::string ownName() { return Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string(); }

// An own id shorter than 8 bytes, such as one not yet filled, matches nobody; the size test also
// keeps std::equal from reading past its end. Only the first 8 bytes count.
bool isOwnId(const std::array<uint8_t, 8>& id)
{
    const Bytes& own = Brov_Main::dwUserOnlyId();
    return own.size() >= 8 && std::equal(id.begin(), id.end(), own.begin());
}

// A "teambeadd" notice formatted with a name (escaped: the notice is markup).
void joinNotice(int index, const std::string& name)
{
    setServerGlobalStringMsg(bits::text("teambeadd", index), 6, nullptr, hud::escapeHtml(name));
}

// Without a HUD control the invitation is dropped, not kept for later.
void invitation(int type, const std::string& name)
{
    if (control::instance) control::instance->addAlerticon(type, control::Invitation{name, ""});
}

} // namespace

void MsgProc_Group::Init()
{
    asktointvGroup::registerMaker();
    TeammDialog::registerMaker();
    // ProcessMsg returns nothing, so the lambda supplies the handler's int result, 0 for each
    // message of the group.
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_GROUP, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_Group::reset()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_GROUP, nullptr);
    TeamStaticOp::_waitingLst.clear();
    if (TeammDialog::instance) TeammDialog::instance->Close();
}

void MsgProc_Group::errorNotice(int code)
{
    if (code == 0 || std::abs(code) >= 20) return;
    setServerGlobalStringMsg(bits::text("teamsystemecode", code), 6);
}

void MsgProc_Group::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    // One try spans the whole switch: a StructError from any case ends that message with a log
    // line and goes no further up. What a case did before the throw stays done.
    try {
        switch (ncmd) {
        case TeamBuildDecoder::value: {
            TeamBuildDecoder m(pbuf);
            // Values are copied into locals before Clear, an order the other cases keep too; no
            // field is read from a message once it has been cleared.
            const int code = int(m.GetInt("btErrorCode"));
            m.Clear();
            if (code == 0) {
                TeammDialog::getme().Rec_createFun();
                TeamStaticOp::CreateHandle();
            } else {
                setServerGlobalStringMsg("创建失败，errorid:" + std::to_string(code), 6);
            }
            break;
        }
        case TeamAgreeJoinDecoder::value: {
            TeamAgreeJoinDecoder m(pbuf);
            const std::string name = m.GetString("szName"), master = m.GetString("szMasterName");
            // A refusal or a failed join is no join.
            const bool joined = m.GetBool("boAllow") && m.GetInt("btErrorCode") == 0;
            m.Clear();
            if (!joined) break;
            const std::string own = ownName();
            // The text depends on the side this client is on: the captain gets text 3 with the
            // joiner's name, the joiner gets text 0 with the captain's name, and a client that is
            // neither gets none.
            if (master == own) joinNotice(3, name);
            else if (name == own) joinNotice(0, master);
            break;
        }
        case TeamKickoutDecoder::value: {
            TeamKickoutDecoder m(pbuf);
            // The kicked id is compared with the player's own: be_delet gets 0 when it is this
            // player and 99 when it is somebody else.
            const bool me = isOwnId(m.GetInt64("dwKickOutOnlyId"));
            m.Clear();
            TeammDialog::getme().be_delet(me ? 0 : 99);
            break;
        }
        case TeamInfomationDecoder::value: {
            TeamInfomationDecoder m(pbuf);
            // These are borrowed pointers into m.Members, which stays the owner. The dialog
            // therefore has to be called before Clear, and whatever it wants to keep beyond that
            // call it must copy.
            std::vector<const stSendSingleMemberInfoBase*> members;
            for (const auto& r : m.Members) members.push_back(r.get());
            TeammDialog::getme().Rec_myteamLst(members, m.GetInt64("dwMasterId"), uint32_t(m.GetInt("dwGroupId")));
            m.Clear();
            break;
        }
        case TeamAgreeInviteEnDecoder::value: {
            TeamAgreeInviteEnDecoder m(pbuf);
            const std::string master = m.GetString("szMasterName");
            const bool joined = m.GetBool("boAllow") && m.GetInt("btErrorCode") == 0;
            m.Clear();
            // The notice names the captain, so the captain's own client shows none.
            if (joined && master != ownName()) joinNotice(0, master);
            break;
        }
        case TeamQuitDecoder::value: {
            TeamQuitDecoder m(pbuf);
            const bool me = isOwnId(m.GetInt64("dwLeaveOnlyId"));
            m.Clear();
            TeammDialog::getme().Rec_LeaveComplete(me);
            break;
        }
        case TeamReplyCaptainEnDecoder::value: {
            TeamReplyCaptainEnDecoder m(pbuf);
            m.Clear();
            break;
        }
        // The request comes in under the encoder's number, so the encoder class is used for
        // reading here. It becomes invitation type 3, while an invite into a team becomes type 2.
        case TeamAgreeJoinEncoder::value: {
            TeamAgreeJoinEncoder m(pbuf);
            const std::string name = m.GetString("szName");
            m.Clear();
            invitation(3, name);
            break;
        }
        case TeamInviteEnDecoder::value: {
            TeamInviteEnDecoder m(pbuf);
            const std::string name = m.GetString("szName");
            m.Clear();
            invitation(2, name);
            break;
        }
        case TeamChangeCaptainEnDecoder::value: {
            TeamChangeCaptainEnDecoder m(pbuf);
            const std::string name = m.GetString("szName");
            m.Clear();
            // The offer is accepted at once, without asking the player. The one name received goes
            // back in both name fields.
            TeamReplyCaptainEnDecoder answer;
            answer.SetValue("szName", name);
            answer.SetValue("szMasterName", name);
            answer.SetValue("boAllow", true);
            answer.SetValue("btErrorCode", 0);
            answer.send();
            answer.Clear();
            break;
        }
        case TeamBaseInfoDecoder::value: {
            TeamBaseInfoDecoder m(pbuf);
            const int code = int(m.GetInt("btErrorCode")), type = int(m.GetInt("btType"));
            m.Clear();
            // On an error the player's group type stays as it was; only code 0 lets the new type
            // through.
            if (code != 0) {
                errorNotice(code);
                break;
            }
            // The type is stored before the dialog is told, so a dialog that looks at the player
            // finds the new value.
            if (Game::hasMainPlayer()) Game::mainPlayer().m_nGroupType = type;
            if (TeammDialog::instance) TeammDialog::instance->Rec_setTypeSccess();
            break;
        }
        case TeamInviteMasterDecoder::value:
        case TeamInvitePlayerDecoder::value: {
            // Both replies carry just an error code for this client, so they share the ending:
            // code 0 shows nothing, since errorNotice skips it.
            int code = 0;
            if (ncmd == TeamInviteMasterDecoder::value) {
                TeamInviteMasterDecoder m(pbuf);
                code = int(m.GetInt("btErrorCode"));
                m.Clear();
            } else {
                TeamInvitePlayerDecoder m(pbuf);
                code = int(m.GetInt("btErrorCode"));
                m.Clear();
            }
            errorNotice(code);
            break;
        }
        case stGlobalPlayerGroupChange::value: {
            stGlobalPlayerGroupChange m(pbuf);
            const int group = int(m.GetInt("dwGroupId"));
            m.Clear();
            // Only group id 0, no team, gives a notice; a change to another group passes silently.
            if (group == 0) setServerGlobalStringMsg("离开队伍", 6);
            break;
        }
        default: break; // 10254 and the rest: not handled
        }
    } catch (const StructError& e) {
        platform::logWarn("team", "message " + std::to_string(ncmd) + " dropped: " + e.what());
    }
}

} // namespace client
