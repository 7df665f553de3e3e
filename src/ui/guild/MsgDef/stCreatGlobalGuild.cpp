/*
 * Declares an operation byte, a 48-byte name and a 512-byte notice before reading given data.
 */
#include "ui/guild/MsgDef/stCreatGlobalGuild.h"

namespace client {

stCreatGlobalGuild::stCreatGlobalGuild(ReadData data)
{
    AddProperty("btOPType", TYPE_BYTE);
    AddProperty("szGuildName", TYPE_STRING, 48);
    AddProperty("szGuildNotice", TYPE_STRING, 512);
    read(data);
    cmd(value);
}

} // namespace client
