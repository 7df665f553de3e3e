/*
 * Reads the item id before the cell, the reverse of MapItemEventAdd's order.
 */
#include "MsgDefines/MapItemEventDel.h"

namespace client {

MapItemEventDel::MapItemEventDel(ReadData data)
{
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
}

} // namespace client
