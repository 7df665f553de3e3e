/*
 * Links the nested shortcut record to the message bytes, reads, then sets the command id.
 */
#include "MsgDefines/AvatarDelSkillShortCutsEnDeCoder.h"

namespace client {

AvatarDelSkillShortCutsEnDeCoder::AvatarDelSkillShortCutsEnDeCoder(ReadData data)
{
    AddProperty("ErrorCode", TYPE_BYTE);
    AddProperty("shortcuts", TYPE_BYTES, shortcuts.size(), &shortcuts);
    read(data);
    cmd(value);
}

} // namespace client
