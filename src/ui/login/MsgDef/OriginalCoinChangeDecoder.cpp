#include "ui/login/MsgDef/OriginalCoinChangeDecoder.h"

namespace client {

OriginalCoinChangeDecoder::OriginalCoinChangeDecoder(ReadData data)
{
    AddProperty("dwZhuGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

} // namespace client
