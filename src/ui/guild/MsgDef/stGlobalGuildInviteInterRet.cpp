/*
 * Declares the answer byte and two 48-byte names in order, then fills them from any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildInviteInterRet.h"

namespace client {

stGlobalGuildInviteInterRet::stGlobalGuildInviteInterRet(ReadData data)
{
    AddProperty("btAgree", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

} // namespace client
