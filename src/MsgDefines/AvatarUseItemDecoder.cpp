/*
 * Registers the result code and the 64-bit item id, then reads.
 */
#include "MsgDefines/AvatarUseItemDecoder.h"

namespace client {

AvatarUseItemDecoder::AvatarUseItemDecoder(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64id", TYPE_INT64);
    read(data);
}

} // namespace client
