/*
 * One layout serves both request and answer, so the constructor reads and also sets the command.
 */
#include "MsgDefines/AvatarPickItemEndecoder.h"

namespace client {

AvatarPickItemEndecoder::AvatarPickItemEndecoder(ReadData data)
{
    AddProperty("btErrorCode", TYPE_BYTE);
    AddProperty("i64Id", TYPE_INT64);
    AddProperty("wX", TYPE_WORD);
    AddProperty("wY", TYPE_WORD);
    read(data);
    cmd(value);
}

} // namespace client
