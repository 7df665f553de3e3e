/*
 * Declares the stored guild's fields in a static helper, so that stSingleGuildinfo can begin with
 * the same fields without deriving from this type.
 */
#include "ui/guild/StructDef/stGuildDB.h"

namespace client {

stGuildDB::stGuildDB(ReadData data)
{
    addFields(*this);
    read(data);
}

void stGuildDB::addFields(StructBase& r)
{
    // Twelve 4-byte numbers, two 8-byte values and strings of 48, 512, 512 and 1024 bytes: 48 + 16
    // + 2096 = 2160.
    r.AddProperty("dwID", TYPE_DWORD);
    r.AddProperty("szName", TYPE_STRING, 48);
    r.AddProperty("dwLevel", TYPE_DWORD);
    r.AddProperty("dwCurExp", TYPE_DWORD);
    r.AddProperty("dwLevelUpExp", TYPE_DWORD);
    r.AddProperty("i64StoreExp", TYPE_INT64);
    r.AddProperty("dwShenTaLevel", TYPE_DWORD);
    r.AddProperty("dwShenTaCurExp", TYPE_DWORD);
    r.AddProperty("dwShenTaMaxExp", TYPE_DWORD);
    r.AddProperty("dwMaxPlayerCount", TYPE_DWORD);
    r.AddProperty("szNotice", TYPE_STRING, 512);
    // Eight bytes wide despite the dw in its name; as a DWORD it would shift every field after it
    // by four.
    r.AddProperty("dwMasterOnlyId", TYPE_DOUBLE);
    r.AddProperty("dwCreateTime", TYPE_DWORD);
    r.AddProperty("dwWeekFieldBoss", TYPE_DWORD);
    r.AddProperty("dwWeekGuildBoss", TYPE_DWORD);
    r.AddProperty("dwJoinNeedLvl", TYPE_DWORD);
    r.AddProperty("szJoinNotice", TYPE_STRING, 512);
    r.AddProperty("szAliaNames", TYPE_STRING, 1024);
}

} // namespace client
