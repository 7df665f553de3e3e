/*
 * Lays out the own guild's record: five 4-byte numbers, a 48-byte name and one 8-byte number, 20 +
 * 48 + 8 = 76 bytes.
 */
#include "ui/guild/StructDef/stGSGuildInfo.h"

namespace client {

stGSGuildInfo::stGSGuildInfo(ReadData data)
{
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("dwGuildLevel", TYPE_DWORD);
    AddProperty("dwPowerLeve", TYPE_DWORD);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("dwCurExp", TYPE_DWORD);
    AddProperty("dwLevelUpExp", TYPE_DWORD);
    AddProperty("i64StoreExp", TYPE_INT64);
    read(data);
}

} // namespace client
