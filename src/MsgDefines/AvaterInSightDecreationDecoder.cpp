/*
 * Registers the creature's id, the kind of removal and the creature type, then reads any data
 * given.
 */
#include "MsgDefines/AvaterInSightDecreationDecoder.h"

namespace client {

AvaterInSightDecreationDecoder::AvaterInSightDecreationDecoder(ReadData data)
{
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("removetype", TYPE_BYTE);
    AddProperty("btCretType", TYPE_BYTE);
    read(data);
}

} // namespace client
