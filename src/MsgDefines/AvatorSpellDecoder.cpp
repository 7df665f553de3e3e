/*
 * Registers caster, target, position, magic and delay; unlike the other magic messages here, the
 * coordinates are full ints.
 */
#include "MsgDefines/AvatorSpellDecoder.h"

namespace client {

AvatorSpellDecoder::AvatorSpellDecoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("dwTargetId", TYPE_INT);
    AddProperty("btDir", TYPE_BYTE);
    AddProperty("nX", TYPE_INT);
    AddProperty("nY", TYPE_INT);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("dwActionTick", TYPE_INT);
    read(data);
    cmd(value);
}

} // namespace client
