/*
 * Reads the same leading fields as MapMagicEventAdd, but has no dwTime after them.
 */
#include "MsgDefines/MapMagicEventDel.h"

namespace client {

MapMagicEventDel::MapMagicEventDel(ReadData data)
{
    AddProperty("dwId", TYPE_INT);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
}

} // namespace client
