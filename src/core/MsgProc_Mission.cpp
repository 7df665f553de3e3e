/*
 * Turns quest, NPC talk, script and user settings messages into calls on the HUD, the panels and
 * the script runner. Init puts a handler into the pump's table for its command group, and reset
 * puts a null there. A message is chosen by number, decoded from the buffer, handed on and cleared
 * or given back within the same call. Both handlers return 0 for every number, handled or not.
 */
#include "core/MsgProc_Mission.h"

#include <memory>

#include "core/MsgProc.h"
#include "platform/Log.h"
#include "questMsg/MsgDef/QuestMessages.h"
#include "questMsg/npcdialog.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/lua/stQuestClientDataEncoder.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {
// Gives the pooled decoder back, as it is, however the command ended; the
// next message is read over it.
struct PoolReturn {
    // A reference to the caller's pointer, so the pointer must be declared before this guard and
    // outlive it.
    std::unique_ptr<stQuestScriptDataDecoder>& msg;
    ~PoolReturn()
    {
        if (msg) StructBase::putMsg(std::move(msg));
    }
};
} // namespace

void MsgProc_Mission::Init() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MISSION, ProcessMsg); }

void MsgProc_Mission::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_MISSION, nullptr); }

int MsgProc_Mission::ProcessMsg(int number, const Bytes& buffer)
{
    const ByteSpan bytes(buffer);
    // May be null. The quest messages are then still decoded and cleared, but change nothing.
    control* hud = control::instance.get();
    switch (number) {
    case stQuestLogin::value: {
        stQuestLogin m(bytes);
        // Only quest types 1 and 5 bring their status along: type 1 with status 3 is added with 3,
        // type 2 with status 3 is added with 0.
        if (hud)
            for (const auto& q : m.infos)
                hud->addQuest(*q, q->questtype == 1 || q->questtype == 5 ? q->queststatus : 0, false, 0);
        m.Clear();
        return 0;
    }
    case stQuestFinish::value: {
        stQuestFinish m(bytes);
        // The id is cut to its low 32 bits before it becomes an int, so 4294967295 arrives as -1.
        if (hud) hud->changeQuest(int(uint32_t(m.GetInt("id"))), int(m.GetInt("queststatus")), "", "");
        m.Clear();
        return 0;
    }
    case stQuestCreate::value: {
        stQuestCreate m(bytes);
        if (hud) hud->addQuest(m.info, 0, true, 3);
        m.Clear();
        return 0;
    }
    case stQuestDoing::value: {
        stQuestDoing m(bytes);
        if (hud)
            hud->changeQuest(int(uint32_t(m.GetInt("id"))), int(m.GetInt("queststatus")), m.targetdis,
                             m.GetString("szKillID"));
        m.Clear();
        return 0;
    }
    case stQuestSendQuestInfo::value: {
        stQuestSendQuestInfo m(bytes);
        // The ring and travel quest panels take their records; a panel is
        // built hidden when it does not exist yet.
        const char* panel = m.info.questtype == npcdialog::_RANDOMSTARQUEST_ID_ ? "randomStarDialog"
                            : m.info.questtype == npcdialog::_YOULITASK_ID     ? "youlitaskdialog"
                                                                               : nullptr;
        if (panel) {
            hud::makeDialog(panel);
            const Bytes& record = m.info.GetData();
            // The text is built from the record's begin and end, so zero bytes inside it don't cut
            // it short.
            hud::callDialog(std::string(panel) + ".setTaskInfo", {std::string(record.begin(), record.end())});
        }
        m.Clear();
        return 0;
    }
    case TalkWithNPCDecoder::value: {
        TalkWithNPCDecoder m(bytes);
        npcdialog::getme().addTalkText(int(m.GetInt("dwtmpid")), m.document, int(m.GetInt("dwscript")));
        m.Clear();
        return 0;
    }
    default: break;
    }
    if (number != stQuestScriptDataDecoder::value) return 0;
    std::unique_ptr<stQuestScriptDataDecoder> msg = StructBase::getMsg<stQuestScriptDataDecoder>(ByteSpan(buffer));
    // Holds the decoder out of the pool until the function returns, after the script has run, and
    // also if the script throws.
    PoolReturn back{msg};
    const std::string text = msg->str;
    // The auto road only gets the text first; the script below runs in either case.
    if (control::instance && control::instance->luaAutoRoadfly && text.find("findapath") != std::string::npos)
        control::instance->StartautoRoad(0, text);
    LuaScript::script(text);
    return 0;
}

void MsgProc_MainPlayer::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, ProcessMsg, SLOT);
}

// Must name the same group and slot as Init, or the handler would stay in place.
void MsgProc_MainPlayer::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_CRET, nullptr, SLOT); }

int MsgProc_MainPlayer::ProcessMsg(int number, const Bytes& buffer)
{
    if (number == stUserSettingsEndecoder::value) stUserSettingsEndecoder::onReceived(ByteSpan(buffer));
    return 0;
}

} // namespace client
