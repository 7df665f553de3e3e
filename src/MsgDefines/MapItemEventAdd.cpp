/*
 * Reads a dropped item, cell first; i64OwnerId is kept as eight raw bytes, whereas i64ItemID is a
 * real 64-bit number field.
 */
#include "MsgDefines/MapItemEventAdd.h"

namespace client {

MapItemEventAdd::MapItemEventAdd(ReadData data)
{
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    AddProperty("i64ItemID", TYPE_INT64);
    AddProperty("dwBaseID", TYPE_INT);
    AddProperty("dwCount", TYPE_INT);
    AddProperty("dwEffId", TYPE_DWORD);
    AddProperty("btQuality", TYPE_BYTE);
    AddProperty("i64OwnerId", TYPE_BYTES, 8);
    read(data);
}

} // namespace client
