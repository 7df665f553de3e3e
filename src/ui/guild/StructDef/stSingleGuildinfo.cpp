/*
 * Adds 306 bytes of counts, names, rank and leader details to the 2160 of a stored guild, 2466 in
 * all.
 */
#include "ui/guild/StructDef/stSingleGuildinfo.h"

#include "ui/guild/StructDef/stGuildDB.h"

namespace client {

stSingleGuildinfo::stSingleGuildinfo(ReadData data)
{
    // Called first, because the shared fields lead the record.
    stGuildDB::addFields(*this);
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    AddProperty("dwCurGuildOnlineCount", TYPE_DWORD);
    AddProperty("dwGuildPlayerTotalLvl", TYPE_DWORD);
    AddProperty("szAllMasters", TYPE_STRING, 288);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("btMasterSex", TYPE_BYTE);
    AddProperty("btMasterJob", TYPE_BYTE);
    read(data);
}

} // namespace client
