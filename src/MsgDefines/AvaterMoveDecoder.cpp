/*
 * Links the location record first, then registers the creature id and the step's details, so one
 * read fills both.
 */
#include "MsgDefines/AvaterMoveDecoder.h"

namespace client {

AvaterMoveDecoder::AvaterMoveDecoder(ReadData data)
{
    AddProperty("location", TYPE_BYTES, location.size(), &location);
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dir", TYPE_BYTE);
    AddProperty("light", TYPE_BYTE);
    AddProperty("moveerrorcode", TYPE_BYTE);
    AddProperty("btmovesetp", TYPE_BYTE);
    AddProperty("btMoveType", TYPE_BYTE);
    read(data);
}

} // namespace client
