/*
 * Declares both parties' ids and a type byte, reads optional bytes, then sets the message number.
 */
#include "MsgDefines/TradeRequestEnDecoder.h"

namespace client {

TradeRequestEnDecoder::TradeRequestEnDecoder(ReadData data)
{
    AddProperty("dwMeID", TYPE_INT);
    AddProperty("dwTargetID", TYPE_INT);
    AddProperty("btType", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
