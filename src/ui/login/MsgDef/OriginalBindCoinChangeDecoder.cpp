#include "ui/login/MsgDef/OriginalBindCoinChangeDecoder.h"

namespace client {

OriginalBindCoinChangeDecoder::OriginalBindCoinChangeDecoder(ReadData data)
{
    AddProperty("dwGiftZhuGold", TYPE_INT);
    AddProperty("nChanged", TYPE_INT);
    read(data);
}

} // namespace client
