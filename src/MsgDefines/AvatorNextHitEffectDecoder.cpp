/*
 * Registers the magic id, the buff-or-action switch, the time, the level and a signed value, then
 * reads.
 */
#include "MsgDefines/AvatorNextHitEffectDecoder.h"

namespace client {

AvatorNextHitEffectDecoder::AvatorNextHitEffectDecoder(ReadData data)
{
    AddProperty("dwMagicID", TYPE_INT);
    AddProperty("btBuffOrAction", TYPE_BYTE);
    AddProperty("dwTime", TYPE_DWORD);
    AddProperty("btLevel", TYPE_BYTE);
    AddProperty("nValue", TYPE_INT);
    read(data);
}

} // namespace client
