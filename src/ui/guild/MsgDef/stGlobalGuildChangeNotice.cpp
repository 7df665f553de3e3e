/*
 * Lays out type, level and the 512-byte notice field that the editor tests its text against.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangeNotice.h"

namespace client {

stGlobalGuildChangeNotice::stGlobalGuildChangeNotice(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("szGuildNotice", TYPE_STRING, 512);
    read(data);
    cmd(value);
}

} // namespace client
