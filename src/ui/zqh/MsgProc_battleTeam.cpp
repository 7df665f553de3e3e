/*
 * Routes the server's battle-team messages to the dialogs that show them. Init() installs
 * ProcessMsg() as the handler of the whole command group, and reset() removes it. ProcessMsg()
 * picks the case by message number, decodes the bytes into a local message and passes the result
 * on if the dialog concerned exists. The dialogs are reached through their static instances and
 * are not created here, so a message for a closed one has no visible effect.
 */
#include "ui/zqh/MsgProc_battleTeam.h"

#include "core/Game.h"
#include "core/MsgProc.h"
#include "creatures/MainPlayer.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/zqh/KfyzApplyListDialog.h"
#include "ui/zqh/KfyzTeamDialog.h"
#include "ui/zqh/MsgDef/BattleTeamMsgs.h"
#include "ui/zqh/ZqhBits.h"
#include "ui/zqh/kf_zqhdialog.h"

namespace client {

void MsgProc_battleTeam::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_BATTLETEAM, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_battleTeam::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_BATTLETEAM, nullptr); }

void MsgProc_battleTeam::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    try {
        switch (ncmd) {
        case stCreatMinGlobalGuildRet::value: {
            stCreatMinGlobalGuildRet m(pbuf);
            // A failure is reported whether or not the war dialog is open; a success needs the
            // dialog.
            if (m.GetInt("errorcode") != 0) zqhbits::notice(bits::text("kfzqh", 32));
            else if (m.GetInt("btOPType") == 0 && kf_zqhdialog::instance) {
                const int64_t id = m.GetInt("dwGuildId");
                // dwGuildId is an unsigned 32-bit field while showTeam() takes an int. The range
                // test precedes the cast, so 0 and values from 0x80000000 up are ignored instead
                // of turning into a wrong or negative id.
                if (id > 0 && id <= 0x7FFFFFFF) kf_zqhdialog::instance->showTeam(int(id));
            }
            m.Clear();
            break;
        }
        case stGlobalMinGuildCurGuildInfoRet::value: {
            stGlobalMinGuildCurGuildInfoRet m(pbuf);
            // The dialog gets a pointer to a local that is cleared on the next line and gone after
            // the case, so it must take what it needs during the call.
            if (m.GetInt("btType") == 0 && kf_zqhdialog::instance) kf_zqhdialog::instance->setTeamInfo(&m);
            m.Clear();
            break;
        }
        case stGlobalMinGuildGetListRet::value: {
            stGlobalMinGuildGetListRet m(pbuf);
            if (KfyzTeamDialog::instance) KfyzTeamDialog::instance->setTeams(m);
            m.Clear();
            break;
        }
        case stGlobalMinGuildGetAskJoinListRet::value:
            // Handed over as raw bytes, unlike the other lists. A StructError thrown while the
            // dialog decodes them is still caught below.
            if (KfyzTeamDialog::instance) KfyzTeamDialog::instance->setAppliedTeams(pbuf);
            break;
        case stGlobalMinGuildAskJoinGuildRet::value: {
            stGlobalMinGuildAskJoinGuildRet m(pbuf);
            const int64_t code = m.GetInt("btErrorCode");
            if (KfyzTeamDialog::instance) {
                // A code other than 0 or 2 changes nothing in the dialog.
                if (code == 0) KfyzTeamDialog::instance->getAppliedList();
                else if (code == 2) KfyzTeamDialog::instance->refCurPage();
            }
            m.Clear();
            break;
        }
        case stGlobalMinGuildAskJoinGuildUserRet::value: {
            stGlobalMinGuildAskJoinGuildUserRet m(pbuf);
            if (KfyzApplyListDialog::instance) KfyzApplyListDialog::instance->setPlayers(m);
            m.Clear();
            break;
        }
        case stGlobalMinGuildCancelAskJoinRet::value: {
            stGlobalMinGuildCancelAskJoinRet m(pbuf);
            if (m.GetInt("btErrorCode") == 0 && KfyzTeamDialog::instance) KfyzTeamDialog::instance->getAppliedList();
            m.Clear();
            break;
        }
        case stGlobalMinGuildMasterRetAskJoinRet::value: {
            stGlobalMinGuildMasterRetAskJoinRet m(pbuf);
            // The index tells the list which answer is acknowledged: 0 for a single one, 1 to 5
            // for the rows of a refuse-all.
            if (KfyzApplyListDialog::instance) KfyzApplyListDialog::instance->refPage(int(m.GetInt("btIndex")));
            m.Clear();
            break;
        }
        case stGlobalMinGuildMemberLeaveupdate::value: {
            // Leaves before decoding, so without the war dialog even a malformed message passes
            // without a log line.
            if (!kf_zqhdialog::instance) break;
            stGlobalMinGuildMemberLeaveupdate m(pbuf);
            const int64_t code = m.GetInt("btErrorCode");
            // Stays 0 without a main player, and the test below then skips the member request.
            // Code 0 needs no team id.
            const int team = Game::hasMainPlayer() ? Game::mainPlayer().m_nMinGuildId : 0;
            if (code == 0) kf_zqhdialog::instance->levelTeam();
            else if (code == 1 && team > 0) kf_zqhdialog::instance->getMembers(team);
            m.Clear();
            break;
        }
        case stGlobalMinGuildInviteInterRet::value: {
            stGlobalMinGuildInviteInterRet m(pbuf);
            if (control::instance) control::instance->showBattelTeam(&m);
            m.Clear();
            break;
        }
        default: break;
        }
    } catch (const StructError& e) {
        // The try block encloses the whole switch, so a message that fails to decode is logged and
        // dropped before its dialog call, and the handler still returns 0. Other exception types
        // pass through to the caller.
        platform::logWarn("battleteam", std::string("message ") + std::to_string(ncmd) + " dropped: " + e.what());
    }
}

} // namespace client
