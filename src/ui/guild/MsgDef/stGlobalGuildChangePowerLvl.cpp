/*
 * Lays out a 48-byte member name and the power level, then reads given data.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvl.h"

namespace client {

stGlobalGuildChangePowerLvl::stGlobalGuildChangePowerLvl(ReadData data)
{
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("dwPowerLvl", TYPE_DWORD);
    read(data);
    cmd(value);
}

} // namespace client
