/*
 * Reads one field, four bytes wide despite its bt prefix.
 */
#include "MsgDefines/stCretSafeZoneTypeDecoder.h"

namespace client {

stCretSafeZoneTypeDecoder::stCretSafeZoneTypeDecoder(ReadData data)
{
    AddProperty("btSafeZoneType", TYPE_DWORD);
    read(data);
}

} // namespace client
