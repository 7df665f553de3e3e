#include "core/MsgProc_Mission.h"

#include <memory>

#include "core/MsgProc.h"
#include "platform/Log.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/lua/stQuestClientDataEncoder.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {
// Gives the pooled decoder back however the command ended.
struct PoolReturn {
    std::unique_ptr<stQuestScriptDataDecoder>& msg;
    ~PoolReturn()
    {
        if (!msg) return;
        msg->Clear();
        StructBase::putMsg(std::move(msg));
    }
};
} // namespace

void MsgProc_Mission::Init() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MISSION, ProcessMsg); }

void MsgProc_Mission::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MISSION, nullptr); }

int MsgProc_Mission::ProcessMsg(int number, const Bytes& buffer)
{
    if (number != stQuestScriptDataDecoder::value) return 0;
    std::unique_ptr<stQuestScriptDataDecoder> msg = StructBase::getMsg<stQuestScriptDataDecoder>(ByteSpan(buffer));
    PoolReturn back{msg};
    const std::string text = msg->str;
    if (control::luaAutoRoadfly && text.find("findapath") != std::string::npos && control::instance)
        control::instance->StartautoRoad(0, text);
    LuaScript::script(text);
    return 0;
}

void MsgProc_MainPlayer::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, ProcessMsg, SLOT);
}

void MsgProc_MainPlayer::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, nullptr, SLOT); }

int MsgProc_MainPlayer::ProcessMsg(int number, const Bytes& buffer)
{
    if (number == stUserSettingsEndecoder::value) stUserSettingsEndecoder::onReceived(ByteSpan(buffer));
    return 0;
}

} // namespace client
