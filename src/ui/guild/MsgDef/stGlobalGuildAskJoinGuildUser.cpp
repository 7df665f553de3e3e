/*
 * Lays out a single page number, then reads any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuildUser.h"

namespace client {

stGlobalGuildAskJoinGuildUser::stGlobalGuildAskJoinGuildUser(ReadData data)
{
    AddProperty("nPage", TYPE_INT);
    read(data);
    cmd(value);
}

} // namespace client
