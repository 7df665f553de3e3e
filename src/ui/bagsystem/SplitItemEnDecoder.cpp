/*
 * Registers its three fields before read(data), then passes command number 783 to cmd.
 */
#include "ui/bagsystem/SplitItemEnDecoder.h"

namespace client {

SplitItemEnDecoder::SplitItemEnDecoder(ReadData data)
{
    AddProperty("nErrorCode", TYPE_INT);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("nCount", TYPE_INT);
    read(data);
    cmd(value);
}

} // namespace client
