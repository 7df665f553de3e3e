// The world handler: the player's own state.
#include "core/MsgProc_Cret.h"

namespace client {

bool MsgProc_Cret::playerState(int, const Bytes&) { return false; }

} // namespace client
