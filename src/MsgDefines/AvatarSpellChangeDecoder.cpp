/*
 * Registers the MP change, the resulting MP and its maximum as signed values, so a change can be
 * negative.
 */
#include "MsgDefines/AvatarSpellChangeDecoder.h"

namespace client {

AvatarSpellChangeDecoder::AvatarSpellChangeDecoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nChangeMp", TYPE_INT);
    AddProperty("nMp", TYPE_INT);
    AddProperty("nMaxMp", TYPE_INT);
    AddProperty("boShow", TYPE_BOOL);
    read(data);
}

} // namespace client
