/*
 * Declares the visit request's fields in wire order and sets its command number.
 */
#include "questMsg/VisitNPCEncoder.h"

namespace client {

VisitNPCEncoder::VisitNPCEncoder(ReadData data)
{
    AddProperty("dwtmpid", TYPE_DWORD);
    AddProperty("xDes", TYPE_WORD);
    AddProperty("yDes", TYPE_WORD);
    read(data);
    cmd(value);
}

} // namespace client
