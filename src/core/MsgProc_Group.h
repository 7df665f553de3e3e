#pragma once
#include "network/StructBase.h"

namespace client {

// The team messages of command group 40: replies and pushes become notices,
// HUD invitations, automatic answers and updates of the team dialog. It
// keeps no state: the join mode lives on the player, the members in the
// team dialog, the waiting invitee in TeamStaticOp.
class MsgProc_Group {
public:
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
    // The notice of a team error code: none for 0 and for codes of 20 or
    // more either way, else the "teamsystemecode" text at the code.
    static void errorNotice(int code);
};

} // namespace client
