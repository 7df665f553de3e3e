/*
 * Reads one part of the guild table: the fixed fields, then nCount records from the position
 * Struct::read returned.
 */
#include "ui/guild/MsgDef/stGlobalGuildGameSvrGetGuildRet.h"

#include "ui/guild/GuildWire.h"

namespace client {

stGlobalGuildGameSvrGetGuildRet::stGlobalGuildGameSvrGetGuildRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalGuildGameSvrGetGuildRet::read(ReadData data)
{
    // The vector holds the latest part only; parts are not joined here.
    guilds.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), guilds, "stGlobalGuildGameSvrGetGuildRet");
    return n;
}

void stGlobalGuildGameSvrGetGuildRet::Clear()
{
    // Must come before the vector is emptied, which destroys the records.
    for (auto& r : guilds) r->Clear();
    guilds.clear();
    Struct::Clear();
}

} // namespace client
