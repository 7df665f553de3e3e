// The world handler: skills, shortcuts, cooldowns, buffs, ground magic and ground items.
#include "core/MsgProc_Cret.h"
#include "core/MsgProc_CretGround.h"

namespace client {

bool MsgProc_Cret::skillsAndGround(int number, const Bytes& buffer) {
    if (MsgProc_CretGround::handles(number)) {
        MsgProc_CretGround::ProcessMsg(number, buffer);
        return true;
    }
    return false;
}

} // namespace client
