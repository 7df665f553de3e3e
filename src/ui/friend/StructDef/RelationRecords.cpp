/*
 * Lays out the fixed-size records that the list replies carry. The field widths must add up to the
 * SIZE in the header, because RelationListMessage cuts the bytes into pieces of SIZE; a field
 * added, dropped or resized here needs the same change there.
 */
#include "ui/friend/StructDef/RelationRecords.h"

namespace client {

namespace {
constexpr const char* kMarks[] = {"btPlatForm",   "btJxYellowType", "btJxYellowLevel", "btLevel4477",
                                  "btJxBlueType", "btJxBlueLevel",  "btJxVVVipType",   "btJxVVVipLevel"};
}

// An 8-byte id, three 48-byte strings, six 4-byte numbers, four single bytes and eight mark bytes:
// 8 + 144 + 24 + 4 + 8 = 188.
stRelationInfo::stRelationInfo(ReadData data)
{
    AddProperty("dwOnlyId", TYPE_BYTES, 8);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("fuchou", TYPE_INT);
    AddProperty("Killed", TYPE_INT);
    AddProperty("tAddTime", TYPE_DWORD);
    AddProperty("nRelationDegree", TYPE_INT);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btState", TYPE_BYTE);
    AddProperty("tOfflineTime", TYPE_DWORD);
    AddProperty("btLocationState", TYPE_BYTE);
    AddProperty("mapname", TYPE_STRING, 48);
    for (const char* m : kMarks) AddProperty(m, TYPE_BYTE);
    AddProperty("guildname", TYPE_STRING, 48);
    read(data);
}

// The id is an 8-byte double here: 8 + 48 + 4 + 2 + 8 marks = 70.
stFindResult::stFindResult(ReadData data)
{
    AddProperty("dwOnlyId", TYPE_DOUBLE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    for (const char* m : kMarks) AddProperty(m, TYPE_BYTE);
    read(data);
}

// No marks in this record: 8 + 48 + 4 + 2 = 62.
stFindYiJianResult::stFindYiJianResult(ReadData data)
{
    AddProperty("_int64", TYPE_INT64);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("btJob", TYPE_BYTE);
    read(data);
}

} // namespace client
