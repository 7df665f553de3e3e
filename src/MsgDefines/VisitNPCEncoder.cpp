/*
 * Declares the NPC id and a two-word cell, then reads and sets the number.
 */
#include "MsgDefines/VisitNPCEncoder.h"

namespace client {

VisitNPCEncoder::VisitNPCEncoder(ReadData data)
{
    AddProperty("dwtmpid", TYPE_INT);
    AddProperty("xDes", TYPE_WORD);
    AddProperty("yDes", TYPE_WORD);
    read(data);
    cmd(value);
}

} // namespace client
