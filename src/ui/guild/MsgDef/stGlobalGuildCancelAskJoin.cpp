/*
 * Lays out the applicant's name and the guild's, 48 bytes each, then reads given data.
 */
#include "ui/guild/MsgDef/stGlobalGuildCancelAskJoin.h"

namespace client {

stGlobalGuildCancelAskJoin::stGlobalGuildCancelAskJoin(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

} // namespace client
