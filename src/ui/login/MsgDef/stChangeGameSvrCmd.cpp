#include "ui/login/MsgDef/stChangeGameSvrCmd.h"

namespace client {

stChangeGameSvrCmd::stChangeGameSvrCmd(ReadData data)
{
    AddProperty("ip", TYPE_BYTES, 4);
    AddProperty("port", TYPE_WORD);
    AddProperty("mapid", TYPE_DWORD);
    AddProperty("gamesvr_id_type", TYPE_DWORD);
    AddProperty("changesvr_type", TYPE_BYTE);
    AddProperty("btmapsubline", TYPE_BYTE);
    AddProperty("dwTrueZoneid", TYPE_DWORD);
    AddProperty("szVJRip", TYPE_STRING, 260);
    AddProperty("szAccount", TYPE_STRING, 48);
    AddProperty("szName", TYPE_STRING, 48);
    read(data);
}

} // namespace client
