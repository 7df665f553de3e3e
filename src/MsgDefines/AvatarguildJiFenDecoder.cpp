/*
 * Registers the points and their change, both signed, then reads them.
 */
#include "MsgDefines/AvatarguildJiFenDecoder.h"

namespace client {

AvatarguildJiFenDecoder::AvatarguildJiFenDecoder(ReadData data)
{
    AddProperty("dwJiFen", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

} // namespace client
