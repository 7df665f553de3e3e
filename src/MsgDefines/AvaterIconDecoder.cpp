/*
 * Registers the creature's id and type ahead of the linked appearance record, then reads.
 */
#include "MsgDefines/AvaterIconDecoder.h"

namespace client {

AvaterIconDecoder::AvaterIconDecoder(ReadData data)
{
    AddProperty("dwTmpId", TYPE_INT);
    AddProperty("crettype", TYPE_BYTE);
    AddProperty("feature", TYPE_BYTES, feature.size(), &feature);
    read(data);
}

} // namespace client
