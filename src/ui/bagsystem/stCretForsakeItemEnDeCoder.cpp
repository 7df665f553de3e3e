/*
 * Registers a byte, a 64-bit id and an int before read(data), then passes 829 to cmd.
 */
#include "ui/bagsystem/stCretForsakeItemEnDeCoder.h"

namespace client {

stCretForsakeItemEnDeCoder::stCretForsakeItemEnDeCoder(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("dwGoldNum", TYPE_INT);
    read(data);
    cmd(value);
}

} // namespace client
