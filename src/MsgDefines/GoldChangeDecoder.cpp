/*
 * Reads the gold total, the change and the limit flag in that order.
 */
#include "MsgDefines/GoldChangeDecoder.h"

namespace client {

GoldChangeDecoder::GoldChangeDecoder(ReadData data)
{
    AddProperty("nGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    AddProperty("boMax", TYPE_BOOL);
    read(data);
}

} // namespace client
