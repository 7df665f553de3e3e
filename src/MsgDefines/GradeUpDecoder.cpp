/*
 * Reads a level-up record in which both 64-bit experience values come before the new level and the
 * btShow byte.
 */
#include "MsgDefines/GradeUpDecoder.h"

namespace client {

GradeUpDecoder::GradeUpDecoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_DWORD);
    AddProperty("i64LeftExp", TYPE_INT64);
    AddProperty("i64MaxExp", TYPE_INT64);
    AddProperty("dwLevel", TYPE_DWORD);
    AddProperty("btShow", TYPE_BYTE);
    read(data);
}

} // namespace client
