#include "ui/login/MsgDef/LoginCreateCharacterEncoder.h"

namespace client {

LoginCreateCharacterEncoder::LoginCreateCharacterEncoder(ReadData data)
{
    AddProperty("szCountry", TYPE_STRING, 48);
    AddProperty("szAccount", TYPE_STRING, 48);
    AddProperty("playerinfo", TYPE_BYTES, playerinfo.size(), &playerinfo);
    read(data);
    cmd(value);
}

} // namespace client
