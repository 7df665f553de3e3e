/*
 * Reads two 64-bit amounts; dwAdd is eight bytes wide, like i64Exp.
 */
#include "MsgDefines/ExperienceUpDecoder.h"

namespace client {

ExperienceUpDecoder::ExperienceUpDecoder(ReadData data)
{
    AddProperty("i64Exp", TYPE_INT64);
    AddProperty("dwAdd", TYPE_INT64);
    read(data);
}

} // namespace client
