/*
 * Decodes one page of guilds: the fixed fields first, then the nCount records from the bytes after
 * them.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetListRet.h"

#include "ui/guild/GuildWire.h"

namespace client {

stGlobalGuildGetListRet::stGlobalGuildGetListRet(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalGuildGetListRet::read(ReadData data)
{
    // Emptied first, so a read without data leaves no old guilds behind.
    guilds.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), guilds, "stGlobalGuildGetListRet");
    return n;
}

void stGlobalGuildGetListRet::Clear()
{
    guilds.clear();
    Struct::Clear();
}

} // namespace client
