/*
 * Builds a request without fields, so read has none to fill.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetAskJoinList.h"

namespace client {

stGlobalGuildGetAskJoinList::stGlobalGuildGetAskJoinList(ReadData data)
{
    read(data);
    cmd(value);
}

} // namespace client
