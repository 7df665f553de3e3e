/*
 * Uses the same field names as AvatarguildJiFenDecoder, but `dwJiFen` is unsigned here.
 */
#include "MsgDefines/AvatarguildgongxianDecoder.h"

namespace client {

AvatarguildgongxianDecoder::AvatarguildgongxianDecoder(ReadData data)
{
    AddProperty("dwJiFen", TYPE_DWORD);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

} // namespace client
