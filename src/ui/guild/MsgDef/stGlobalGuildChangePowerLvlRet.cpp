/*
 * Lays out two 48-byte names, the master's first, then the level and the changed flag, before
 * reading the answer.
 */
#include "ui/guild/MsgDef/stGlobalGuildChangePowerLvlRet.h"

namespace client {

stGlobalGuildChangePowerLvlRet::stGlobalGuildChangePowerLvlRet(ReadData data)
{
    AddProperty("szMasterName", TYPE_STRING, 48);
    AddProperty("szName", TYPE_STRING, 48);
    AddProperty("dwPowerLvl", TYPE_DWORD);
    AddProperty("boChanged", TYPE_BOOL);
    read(data);
    cmd(value);
}

} // namespace client
