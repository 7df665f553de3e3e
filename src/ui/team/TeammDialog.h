#pragma once
#include <string>

#include "core/StandInCalls.h"

namespace client {

// The team dialog (the real one comes with the social subsystem).
class TeammDialog {
public:
    // Sends the player's team join mode (1: invitations refused, 2: accepted).
    static void sendGroupTypeset(int type) { StandInCalls::note("TeammDialog.sendGroupTypeset(" + std::to_string(type) + ")"); }
};

} // namespace client
