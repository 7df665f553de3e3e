/*
 * Declares the request's two fields in order, then fills them from any data given.
 */
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"

namespace client {

stGlobalGuildGetList::stGlobalGuildGetList(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwPageNum", TYPE_DWORD);
    read(data);
    cmd(value);
}

} // namespace client
