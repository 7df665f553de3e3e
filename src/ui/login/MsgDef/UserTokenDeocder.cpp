#include "ui/login/MsgDef/UserTokenDeocder.h"

namespace client {

UserTokenDeocder::UserTokenDeocder(ReadData data)
{
    AddProperty("tokencheck", TYPE_INT);
    AddProperty("logintoken", TYPE_BYTES, 24);
    read(data);
}

} // namespace client
