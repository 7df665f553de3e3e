/*
 * Binds the embedded member record as one block of bytes, so that reading fills info.
 */
#include "ui/guild/MsgDef/stGlobalGuildSelfInfoRet.h"

namespace client {

stGlobalGuildSelfInfoRet::stGlobalGuildSelfInfoRet(ReadData data)
{
    AddProperty("info", TYPE_BYTES, info.size(), &info);
    read(data);
    cmd(value);
}

} // namespace client
