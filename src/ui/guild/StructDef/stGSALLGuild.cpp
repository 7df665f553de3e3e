/*
 * Lays out one guild table entry: three 4-byte numbers and a 48-byte name, 12 + 48 = 60 bytes.
 */
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace client {

stGSALLGuild::stGSALLGuild(ReadData data)
{
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("dwGuildLevel", TYPE_DWORD);
    AddProperty("dwCurGuildPlayerCount", TYPE_DWORD);
    read(data);
}

} // namespace client
