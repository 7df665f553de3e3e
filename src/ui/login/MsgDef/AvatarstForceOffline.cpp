#include "ui/login/MsgDef/AvatarstForceOffline.h"

namespace client {

AvatarstForceOffline::AvatarstForceOffline(ReadData data)
{
    read(data);
}

} // namespace client
