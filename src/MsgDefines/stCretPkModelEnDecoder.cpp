/*
 * Reads one mode byte, then sets the number for sending.
 */
#include "MsgDefines/stCretPkModelEnDecoder.h"

namespace client {

stCretPkModelEnDecoder::stCretPkModelEnDecoder(ReadData data)
{
    AddProperty("btPkModel", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
