/*
 * Reads a counted list of guilds, the count being the only fixed field.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinListRet.h"

#include "ui/guild/GuildWire.h"

namespace client {

stGlobalGuildGetAskJoinListRet::stGlobalGuildGetAskJoinListRet(ReadData data)
{
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalGuildGetAskJoinListRet::read(ReadData data)
{
    guilds.clear();
    const int n = Struct::read(data);
    // Without data there is no tail, so a message built for sending has an empty list.
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), guilds, "stGlobalGuildGetAskJoinListRet");
    return n;
}

void stGlobalGuildGetAskJoinListRet::Clear()
{
    guilds.clear();
    Struct::Clear();
}

} // namespace client
