/*
 * Declares the error code and the 48-byte name, then fills them from any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildInviteInter.h"

namespace client {

stGlobalGuildInviteInter::stGlobalGuildInviteInter(ReadData data)
{
    AddProperty("nError", TYPE_INT);
    AddProperty("szName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

} // namespace client
