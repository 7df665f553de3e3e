/*
 * The whole message is one nested skill record, linked before the read.
 */
#include "MsgDefines/AvatarSkillAddDecoder.h"

namespace client {

AvatarSkillAddDecoder::AvatarSkillAddDecoder(ReadData data)
{
    AddProperty("skilllvl", TYPE_BYTES, skilllvl.size(), &skilllvl);
    read(data);
}

} // namespace client
