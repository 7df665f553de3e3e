/*
 * Lays out an application, with two 48-byte names around sex, job, level and online state, then
 * reads any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildAskJoinGuild.h"

namespace client {

stGlobalGuildAskJoinGuild::stGlobalGuildAskJoinGuild(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btSex", TYPE_CHAR);
    AddProperty("btJob", TYPE_CHAR);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("boOnline", TYPE_BOOL);
    AddProperty("szGuildName", TYPE_STRING, 48);
    read(data);
    cmd(value);
}

} // namespace client
