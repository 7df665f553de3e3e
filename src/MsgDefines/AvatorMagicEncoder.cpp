/*
 * Registers the caster, the magic ids, the target and the cell, reads any data, then sets the
 * command.
 */
#include "MsgDefines/AvatorMagicEncoder.h"

namespace client {

AvatorMagicEncoder::AvatorMagicEncoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("nHitMagicId", TYPE_INT);
    AddProperty("dwTargetId", TYPE_INT);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    read(data);
    cmd(562);
}

} // namespace client
