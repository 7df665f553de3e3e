/*
 * Declares three 48-byte names, the guild id, the verdict and an error code in wire order, then
 * fills them from any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildMasterRetAskJoin.h"

namespace client {

stGlobalGuildMasterRetAskJoin::stGlobalGuildMasterRetAskJoin(ReadData data)
{
    AddProperty("szJoinName", TYPE_STRING, 48);
    AddProperty("szMasterName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("dwGuildId", TYPE_DWORD);
    AddProperty("boAllow", TYPE_BOOL);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
