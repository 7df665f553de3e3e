/*
 * Registers both creature ids, the damage values, the HP after the hit and the attack's kind, then
 * reads.
 */
#include "MsgDefines/AvaterBeatenDecoder.h"

namespace client {

AvaterBeatenDecoder::AvaterBeatenDecoder(ReadData data)
{
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("dwAcTmpID", TYPE_INT);
    AddProperty("nSumScore", TYPE_INT);
    AddProperty("npower", TYPE_INT);
    AddProperty("nDamageType", TYPE_INT);
    AddProperty("nHp", TYPE_INT);
    AddProperty("nMaxhp", TYPE_INT);
    AddProperty("btFightCmdType", TYPE_BYTE);
    AddProperty("btAtomType", TYPE_BYTE);
    // A full int here, although the prefix suggests a word.
    AddProperty("wdMagicID", TYPE_INT);
    read(data);
}

} // namespace client
