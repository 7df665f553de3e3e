/*
 * Ties the member guildinfo to the bytes after the type byte, sized by the record itself.
 */
#include "ui/guild/MsgDef/stGlobalGuildCurGuildInfoRet.h"

namespace client {

stGlobalGuildCurGuildInfoRet::stGlobalGuildCurGuildInfoRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("guildinfo", TYPE_BYTES, guildinfo.size(), &guildinfo);
    read(data);
    cmd(value);
}

} // namespace client
