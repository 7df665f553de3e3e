/*
 * Registers an int and a 64-bit id before read(data), then passes 781 to cmd.
 */
#include "ui/bagsystem/stitemDestroyEncoder.h"

namespace client {

stitemDestroyEncoder::stitemDestroyEncoder(ReadData data)
{
    AddProperty("Errorcode", TYPE_INT);
    AddProperty("i64Id", TYPE_INT64);
    read(data);
    cmd(value);
}

} // namespace client
