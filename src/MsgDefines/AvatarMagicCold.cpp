/*
 * Registers the skill id and its two cooldown ticks, all unsigned, then reads them.
 */
#include "MsgDefines/AvatarMagicCold.h"

namespace client {

AvatarMagicCold::AvatarMagicCold(ReadData data)
{
    AddProperty("dwMagicId", TYPE_DWORD);
    AddProperty("dwPublicTick", TYPE_DWORD);
    AddProperty("dwSelfTick", TYPE_DWORD);
    read(data);
}

} // namespace client
