#include "ui/login/MsgDef/LoginBanPlayer.h"

namespace client {

LoginBanPlayer::LoginBanPlayer(ReadData data)
{
    AddProperty("dwBanTime", TYPE_DWORD);
    read(data);
}

} // namespace client
