#pragma once
#include "network/StructBase.h"

namespace client {

// The relation messages of command group 10: list replies go to the
// relations dialog while it is shown, recommendations and add results to
// the add-friend dialog, friend requests to the HUD's invitations, the rest
// to centre notices. It keeps no state.
class MsgProc_Relation {
public:
    static constexpr int LIST_FRIEND = 0, LIST_BLOCK = 1, LIST_ENEMY = 2, LIST_ALL = 3;

    // Routes the group and registers the relation dialogs' makers.
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
