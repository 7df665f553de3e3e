/*
 * Reads a container code and then a 64-bit item id as message 769.
 */
#include "ui/bagsystem/BagItemDeleteDecoder.h"

namespace client {

BagItemDeleteDecoder::BagItemDeleteDecoder(ReadData data)
{
    AddProperty("btPosition", TYPE_CHAR);
    AddProperty("i64Id", TYPE_INT64);
    read(data);
    cmd(value);
}

} // namespace client
