#include "ui/item/MsgProc_Item.h"

#include <string>

#include "core/MsgProc.h"
#include "platform/Log.h"
#include "ui/bagsystem/ItemMessageCatalogue.h"

namespace client {

namespace {
constexpr std::string_view kTag = "item";
}

void MsgProc_Item::Init()
{
    MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM,
                             [](int number, const Bytes& buffer) { return porcessMsg(number, buffer); });
}

void MsgProc_Item::reset() { MsgProc::setGroupHandler(MsgProc::CMD_CLIENT_GAMESVR_ITEM, nullptr); }

int MsgProc_Item::porcessMsg(int number, const Bytes& buffer)
{
    std::unique_ptr<Struct> msg = ItemMessageCatalogue::decode(number, ByteSpan(buffer));
    if (!msg) {
        platform::logInfo(kTag, "item message " + std::to_string(number) + " (" + std::to_string(buffer.size()) +
                                    " bytes) has no handler; skipped");
        return 0;
    }
    msg->Clear();
    return 0;
}

} // namespace client
