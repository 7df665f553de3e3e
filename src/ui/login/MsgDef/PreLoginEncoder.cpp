#include "ui/login/MsgDef/PreLoginEncoder.h"

namespace client {

PreLoginEncoder::PreLoginEncoder(ReadData data)
{
    AddProperty("dwCheckCode", TYPE_INT);
    AddProperty("fclientver", TYPE_FLOAT);
    read(data);
    cmd(value);
}

} // namespace client
