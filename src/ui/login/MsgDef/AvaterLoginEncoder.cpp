#include "ui/login/MsgDef/AvaterLoginEncoder.h"

namespace client {

AvaterLoginEncoder::AvaterLoginEncoder(ReadData data)
{
    AddProperty("loginsvr_id_type", TYPE_INT);
    AddProperty("tokencheck", TYPE_INT);
    AddProperty("ip_type", TYPE_BYTE);
    AddProperty("fclientver", TYPE_FLOAT);
    AddProperty("logintoken", TYPE_BYTES, 24);
    AddProperty("gamesvr_id_type", TYPE_INT);
    AddProperty("btReloginType", TYPE_BYTE);
    AddProperty("szAccount", TYPE_STRING, 48);
    AddProperty("szPlayerName", TYPE_STRING, 48);
    AddProperty("szJxSubPlatformName", TYPE_STRING, 48);
    AddProperty("szMac", TYPE_STRING, 48);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("dwTrueZoneid", TYPE_DWORD);
    AddProperty("szUserExtendJson", TYPE_STRING, 2048);
    read(data);
    cmd(value);
}

} // namespace client
