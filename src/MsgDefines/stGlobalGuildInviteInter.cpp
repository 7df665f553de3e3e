/*
 * Declares a fixed-width name, reads optional bytes, then sets the number.
 */
#include "MsgDefines/stGlobalGuildInviteInter.h"

namespace client {

stGlobalGuildInviteInter::stGlobalGuildInviteInter(ReadData data)
{
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    cmd(value);
}

} // namespace client
