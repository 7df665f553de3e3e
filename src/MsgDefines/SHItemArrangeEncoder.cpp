/*
 * Declares one tab byte and sets number 774, without reading anything.
 */
#include "MsgDefines/SHItemArrangeEncoder.h"

namespace client {

SHItemArrangeEncoder::SHItemArrangeEncoder()
{
    AddProperty("btTabId", TYPE_BYTE);
    cmd(774);
}

} // namespace client
