/*
 * Decodes the member list: two fixed fields, then the nCount member records that follow them.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberListRet.h"

#include "ui/guild/GuildWire.h"

namespace client {

stGlobalGuildMemberListRet::stGlobalGuildMemberListRet(ReadData data)
{
    AddProperty("dwMaxPage", TYPE_DWORD);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalGuildMemberListRet::read(ReadData data)
{
    members.clear();
    // n is the length of the fixed fields, and so the offset at which the records start.
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), members, "stGlobalGuildMemberListRet");
    return n;
}

void stGlobalGuildMemberListRet::Clear()
{
    members.clear();
    Struct::Clear();
}

} // namespace client
