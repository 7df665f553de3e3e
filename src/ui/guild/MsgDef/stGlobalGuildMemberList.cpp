/*
 * Declares the page number ahead of the type, the reverse of the guild list request's order.
 */
#include "ui/guild/MsgDef/stGlobalGuildMemberList.h"

namespace client {

stGlobalGuildMemberList::stGlobalGuildMemberList(ReadData data)
{
    AddProperty("dwPageNum", TYPE_DWORD);
    AddProperty("btType", TYPE_BYTE);
    AddProperty("boShowOffLine", TYPE_BOOL);
    read(data);
    cmd(value);
}

} // namespace client
