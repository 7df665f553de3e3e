/*
 * Declares a creature's id, change type, life state and fight flag in wire order, then reads them.
 */
#include "MsgDefines/CretLifestateChangeDecoder.h"

namespace client {

CretLifestateChangeDecoder::CretLifestateChangeDecoder(ReadData data)
{
    AddProperty("dwTempID", TYPE_INT);
    AddProperty("change_type", TYPE_BYTE);
    AddProperty("curLifeState", TYPE_BYTE);
    AddProperty("btIsInFight", TYPE_BYTE);
    read(data);
}

} // namespace client
