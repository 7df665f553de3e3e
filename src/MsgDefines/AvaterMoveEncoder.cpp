/*
 * Registers the step's direction, position and type, reads any data, then sets the command that
 * marks it as a request.
 */
#include "MsgDefines/AvaterMoveEncoder.h"

namespace client {

AvaterMoveEncoder::AvaterMoveEncoder(ReadData data)
{
    AddProperty("dir", TYPE_BYTE);
    AddProperty("btsetp", TYPE_BYTE);
    AddProperty("ncurx", TYPE_WORD);
    AddProperty("ncury", TYPE_WORD);
    AddProperty("ncurz", TYPE_WORD);
    AddProperty("ncura", TYPE_DWORD);
    AddProperty("movetype", TYPE_BYTE);
    read(data);
    cmd(542);
}

} // namespace client
