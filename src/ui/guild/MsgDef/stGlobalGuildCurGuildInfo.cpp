/*
 * Lays out a type byte and a guild id, then reads any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfo.h"

namespace client {

stGlobalGuildCurGuildInfo::stGlobalGuildCurGuildInfo(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwGuildId", TYPE_DWORD);
    read(data);
    cmd(value);
}

} // namespace client
