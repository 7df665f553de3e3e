/*
 * Lays out one member record. Order and widths fix where each field lies, so even a field the
 * client does not use has to keep its place.
 */
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"

namespace client {

stSingleGuildMemberInfo::stSingleGuildMemberInfo(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btJob", TYPE_BYTE);
    AddProperty("btSex", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("dwGuildPowerLvl", TYPE_DWORD);
    AddProperty("szAliaName", TYPE_STRING, 48);
    AddProperty("dwDayGuildDedication", TYPE_DWORD);
    AddProperty("dwGuildDedication", TYPE_DWORD);
    AddProperty("dwFightNum", TYPE_DWORD);
    AddProperty("dwRank", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    // The fields above take 123 bytes, and these eight single bytes bring the record to 131.
    // Without them, the next member in a list would be read from the wrong offset.
    AddProperty("btPlatForm", TYPE_BYTE);
    AddProperty("btJxYellowType", TYPE_BYTE);
    AddProperty("btJxYellowLevel", TYPE_BYTE);
    AddProperty("btLevel4477", TYPE_BYTE);
    AddProperty("btJxBlueType", TYPE_BYTE);
    AddProperty("btJxBlueLevel", TYPE_BYTE);
    AddProperty("btJxVVVipType", TYPE_BYTE);
    AddProperty("btJxVVVipLevel", TYPE_BYTE);
    read(data);
}

} // namespace client
