#pragma once
#include "network/StructBase.h"

namespace client {

// The receiving end of the battle-team messages (command group 44): each
// reply is decoded and handed to whichever battle-team screen exists (the
// war dialog's own-team view, the browser, the applicants list, the HUD's
// invitation tip). It never opens a screen; a reply for a closed one is
// dropped, and a malformed one is logged and dropped.
class MsgProc_battleTeam {
public:
    // Routes the group here; reset() undoes it.
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
