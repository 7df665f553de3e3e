#include "ui/login/MsgDef/HeartbeatCheckDecoder.h"

namespace client {

HeartbeatCheckDecoder::HeartbeatCheckDecoder(ReadData data)
{
    AddProperty("isneedACK", TYPE_BYTE);
    AddProperty("checknum", TYPE_BYTE);
    read(data);
}

} // namespace client
