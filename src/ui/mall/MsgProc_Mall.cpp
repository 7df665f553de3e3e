/*
 * Connects the shop to the network dispatcher. Init registers a handler for the command group in
 * the shop's slot, and reset clears that slot. ProcessMsg decodes a catalogue answer into
 * MallAllDatas, or turns a purchase result into a message or a sound.
 */
#include "ui/mall/MsgProc_Mall.h"

#include "core/MsgProc.h"
#include "engine/AssetManager.h"
#include "ui/DialogBits.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/mall/MsgDef/MallMessages.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

void MsgProc_Mall::Init()
{
    MsgProc::setGroupHandler(
        MsgProc::CMD_CLIENT_GLOBALSVR_MALL,
        [](int number, const Bytes& buffer) {
            ProcessMsg(number, buffer);
            return 0;
        },
        MsgProc::SLOT_MALL);
}

void MsgProc_Mall::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GLOBALSVR_MALL, nullptr, MsgProc::SLOT_MALL); }

void MsgProc_Mall::ProcessMsg(int ncmd, const Bytes& pbuf)
{
    if (ncmd == stMallGetAllItemRetDecoder::value) {
        stMallGetAllItemRetDecoder m(pbuf);
        MallAllDatas::setCatalogue(m);
        m.Clear();
    } else if (ncmd == stToNpcCancel::value) {
        stToNpcCancel m(pbuf);
        // Both values are taken out before Clear, as the message is not read after it.
        const int action = int(m.GetInt("btActionType")), reason = int(m.GetInt("btCancelType"));
        m.Clear();
        if (action != stToNpcCancel::MALL_BUY) return;
        // Zero is a successful purchase; any other reason picks the failure text from the npctrade
        // table.
        if (reason != 0) {
            setServerGlobalStringMsg(bits::text("npctrade", reason), 6);
        } else if (stUserSettingsEndecoder::settinginfo.boEfMusic()) {
            if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_buy", 0, std::nullopt, false);
        }
    }
}

} // namespace client
