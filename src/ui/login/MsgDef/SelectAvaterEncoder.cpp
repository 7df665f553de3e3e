#include "ui/login/MsgDef/SelectAvaterEncoder.h"

namespace client {

SelectAvaterEncoder::SelectAvaterEncoder(ReadData data)
{
    AddProperty("nselectidx", TYPE_INT);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("btmapsubline", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
