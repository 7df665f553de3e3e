/*
 * Reads a page of applicants: Struct::read fills the paging fields, and its return value tells
 * readTail where the records begin.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUserRet.h"

#include "ui/guild/GuildWire.h"

namespace client {

stGlobalGuildAskJoinGuildUserRet::stGlobalGuildAskJoinGuildUserRet(ReadData data)
{
    AddProperty("nPage", TYPE_INT);
    AddProperty("nMaxPage", TYPE_INT);
    AddProperty("nMaxCount", TYPE_INT);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

int stGlobalGuildAskJoinGuildUserRet::read(ReadData data)
{
    // Emptied first, so a second read does not add to the old page.
    users.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    guildwire::readTail(*data, size_t(n), GetInt("nCount"), users, "stGlobalGuildAskJoinGuildUserRet");
    return n;
}

void stGlobalGuildAskJoinGuildUserRet::Clear()
{
    // Each record is cleared while the vector still owns it.
    for (auto& r : users) r->Clear();
    users.clear();
    Struct::Clear();
}

} // namespace client
