/*
 * Registers a byte, a 64-bit id and a DWORD before read(data), then passes 778 to cmd.
 */
#include "ui/bagsystem/stCretItemCountChanged.h"

namespace client {

stCretItemCountChanged::stCretItemCountChanged(ReadData data)
{
    AddProperty("btPosition", TYPE_BYTE);
    AddProperty("itemid", TYPE_INT64);
    AddProperty("dwcount", TYPE_DWORD);
    read(data);
    cmd(value);
}

} // namespace client
