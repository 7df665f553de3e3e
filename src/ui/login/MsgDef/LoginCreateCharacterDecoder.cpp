#include "ui/login/MsgDef/LoginCreateCharacterDecoder.h"

namespace client {

LoginCreateCharacterDecoder::LoginCreateCharacterDecoder(ReadData data)
{
    AddProperty("errorcode", TYPE_BYTE);
    AddProperty("szPlayerName", TYPE_STRING, 48);
    AddProperty("szAccount", TYPE_STRING, 48);
    AddProperty("dwUserOnlyId", TYPE_BYTES, 8);
    read(data);
}

} // namespace client
