/*
 * Reads a skill id and two flags, then sets the number for sending.
 */
#include "MsgDefines/stSkillSetCmd.h"

namespace client {

stSkillSetCmd::stSkillSetCmd(ReadData data)
{
    AddProperty("dwMagicId", TYPE_DWORD);
    AddProperty("boLocked", TYPE_BOOL);
    AddProperty("boContinuousCasting", TYPE_BOOL);
    read(data);
    cmd(value);
}

} // namespace client
