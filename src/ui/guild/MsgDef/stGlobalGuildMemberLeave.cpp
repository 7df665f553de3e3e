/*
 * Declares the type byte and two 48-byte names, then fills them from any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberLeave.h"

namespace client {

stGlobalGuildMemberLeave::stGlobalGuildMemberLeave(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szMasterName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

} // namespace client
