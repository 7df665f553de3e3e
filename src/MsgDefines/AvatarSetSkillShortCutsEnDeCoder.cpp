/*
 * Same start as the delete message, followed by the slot's old row and column, which `shortcuts`
 * does not hold.
 */
#include "MsgDefines/AvatarSetSkillShortCutsEnDeCoder.h"

namespace client {

AvatarSetSkillShortCutsEnDeCoder::AvatarSetSkillShortCutsEnDeCoder(ReadData data)
{
    AddProperty("ErrorCode", TYPE_BYTE);
    AddProperty("shortcuts", TYPE_BYTES, shortcuts.size(), &shortcuts);
    AddProperty("oldrow", TYPE_BYTE);
    AddProperty("oldcol", TYPE_BYTE);
    read(data);
    cmd(value);
}

} // namespace client
