/*
 * Reads a creature id followed by current, maximum and changed amounts, all three signed.
 */
#include "MsgDefines/stCretNGValueChange.h"

namespace client {

stCretNGValueChange::stCretNGValueChange(ReadData data)
{
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("nNowNG", TYPE_INT);
    AddProperty("nMaxNG", TYPE_INT);
    AddProperty("nChange", TYPE_INT);
    read(data);
}

} // namespace client
