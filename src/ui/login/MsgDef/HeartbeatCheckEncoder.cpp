#include "ui/login/MsgDef/HeartbeatCheckEncoder.h"

namespace client {

HeartbeatCheckEncoder::HeartbeatCheckEncoder(ReadData data)
{
    AddProperty("isneedACK", TYPE_BYTE);
    AddProperty("checknum", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
