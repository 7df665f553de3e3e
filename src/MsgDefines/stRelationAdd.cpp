/*
 * Puts the list type before the fixed-width name, then sets the number.
 */
#include "MsgDefines/stRelationAdd.h"

namespace client {

stRelationAdd::stRelationAdd(ReadData data)
{
    AddProperty("btType", TYPE_BYTE);
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    cmd(value);
}

} // namespace client
