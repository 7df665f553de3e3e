/*
 * Lays out a type byte, then the error byte, before reading the answer.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeNoticeRet.h"

namespace client {

stGlobalGuildChangeNoticeRet::stGlobalGuildChangeNoticeRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
