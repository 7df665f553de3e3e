/*
 * Lays out operation, guild id and error byte, in that order, before reading the answer.
 */
#include "ui/guild/MsgDef/stCreatGlobalGuildRet.h"

namespace client {

stCreatGlobalGuildRet::stCreatGlobalGuildRet(ReadData data)
{
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("errorcode", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
