// The world handler: skills, shortcuts, cooldowns, buffs, ground magic and ground items.
#include "core/MsgProc_Cret.h"

namespace client {

bool MsgProc_Cret::skillsAndGround(int, const Bytes&) { return false; }

} // namespace client
