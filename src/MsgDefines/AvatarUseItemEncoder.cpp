/*
 * Lays out a send-only request: nothing is read, only the command is set.
 */
#include "MsgDefines/AvatarUseItemEncoder.h"

namespace client {

AvatarUseItemEncoder::AvatarUseItemEncoder()
{
    AddProperty("i64id", TYPE_INT64);
    AddProperty("dwCretOwnerTempId", TYPE_INT);
    AddProperty("dwCretTmpId", TYPE_INT);
    cmd(620);
}

} // namespace client
