/*
 * Declares no fields, so the request is its command alone.
 */
#include "ui/guild/MsgDef/stGlobalGuildSelfInfo.h"

namespace client {

stGlobalGuildSelfInfo::stGlobalGuildSelfInfo(ReadData data)
{
    read(data);
    cmd(value);
}

} // namespace client
