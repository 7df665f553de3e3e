/*
 * Registers both location records by size and address, which works because members are already
 * built when the constructor body runs, before read(data).
 */
#include "ui/bagsystem/stCretProcessingItemEndecoder.h"

namespace client {

stCretProcessingItemEndecoder::stCretProcessingItemEndecoder(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("i64ItemId", TYPE_INT64);
    AddProperty("srcLocation", TYPE_BYTES, srcLocation.size(), &srcLocation);
    AddProperty("destLocation", TYPE_BYTES, destLocation.size(), &destLocation);
    read(data);
    cmd(value);
}

} // namespace client
