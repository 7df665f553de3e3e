/*
 * Reads current and maximum HP and MP, then a single fight byte, then the two change amounts,
 * which the constructor declares in that order.
 */
#include "MsgDefines/LifeOrMagicChangeDecoder.h"

namespace client {

LifeOrMagicChangeDecoder::LifeOrMagicChangeDecoder(ReadData data)
{
    AddProperty("dwtempid", TYPE_INT);
    AddProperty("nNowHP", TYPE_INT);
    AddProperty("nMaxHP", TYPE_INT);
    AddProperty("nNowMP", TYPE_INT);
    AddProperty("nMaxMP", TYPE_INT);
    AddProperty("btIsInFight", TYPE_BYTE);
    AddProperty("nChangeHP", TYPE_INT);
    AddProperty("nChangeMP", TYPE_INT);
    read(data);
}

} // namespace client
