#include "core/MsgProc_Group.h"

#include "core/MsgProc.h"
#include "network/StructError.h"
#include "platform/Log.h"
#include "ui/team/MsgDef/TeamMessages.h"
#include "ui/team/TeamStaticOp.h"
#include "ui/team/asktointvGroup.h"

namespace client {

void MsgProc_Group::Init()
{
    asktointvGroup::registerMaker();
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_GROUP, [](int number, const Bytes& buffer) {
        ProcessMsg(number, buffer);
        return 0;
    });
}

void MsgProc_Group::reset()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_GROUP, nullptr);
    TeamStaticOp::_waitingLst.clear();
}

void MsgProc_Group::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    try {
        if (ncmd == TeamBuildDecoder::value) {
            TeamBuildDecoder m(pbuf);
            const bool made = m.GetInt("btErrorCode") == 0;
            m.Clear();
            if (made) TeamStaticOp::CreateHandle();
        }
    } catch (const StructError& e) {
        platform::logWarn("team", "message " + std::to_string(ncmd) + " dropped: " + e.what());
    }
}

} // namespace client
