#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"

namespace client {

bool AvaterStageReadyEncoder::boisready = false;

AvaterStageReadyEncoder::AvaterStageReadyEncoder(ReadData data)
{
    read(data);
    cmd(value);
}

} // namespace client
