/*
 * Reads two ids, the cell and dwTime, which must be declared before read() so it has fields to
 * fill.
 */
#include "MsgDefines/MapMagicEventAdd.h"

namespace client {

MapMagicEventAdd::MapMagicEventAdd(ReadData data)
{
    AddProperty("dwId", TYPE_INT);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    AddProperty("dwTime", TYPE_INT);
    read(data);
}

} // namespace client
