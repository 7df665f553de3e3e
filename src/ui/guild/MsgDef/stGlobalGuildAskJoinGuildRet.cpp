/*
 * Lays out an error byte and a count; no records are read after them.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildRet.h"

namespace client {

stGlobalGuildAskJoinGuildRet::stGlobalGuildAskJoinGuildRet(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

} // namespace client
