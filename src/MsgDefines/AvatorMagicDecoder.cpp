/*
 * Registers who acts, where, in which direction and with which magic and level, plus an error
 * code, in a flat layout filled by one read.
 */
#include "MsgDefines/AvatorMagicDecoder.h"

namespace client {

AvatorMagicDecoder::AvatorMagicDecoder(ReadData data)
{
    AddProperty("dwTempId", TYPE_INT);
    AddProperty("nX", TYPE_WORD);
    AddProperty("nY", TYPE_WORD);
    AddProperty("nZ", TYPE_WORD);
    AddProperty("btFightCmdType", TYPE_BYTE);
    AddProperty("btAtomType", TYPE_BYTE);
    AddProperty("btDirect", TYPE_BYTE);
    AddProperty("nMagicId", TYPE_INT);
    AddProperty("btMagicLvl", TYPE_BYTE);
    AddProperty("btErrorCode", TYPE_BYTE);
    read(data);
}

} // namespace client
