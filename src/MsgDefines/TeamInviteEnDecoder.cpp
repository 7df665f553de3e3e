/*
 * Declares one fixed-width name field, reads optional bytes, then sets the number.
 */
#include "MsgDefines/TeamInviteEnDecoder.h"

namespace client {

TeamInviteEnDecoder::TeamInviteEnDecoder(ReadData data)
{
    AddProperty("szName", TYPE_STRING, _MAX_NAME_LEN);
    read(data);
    cmd(value);
}

} // namespace client
