/*
 * Ties the member guildinfo to the bytes after the id, sized by the record itself.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeGuild.h"

namespace client {

stGlobalGuildChangeGuild::stGlobalGuildChangeGuild(ReadData data)
{
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("guildinfo", TYPE_BYTES, guildinfo.size(), &guildinfo);
    read(data);
    cmd(value);
}

} // namespace client
