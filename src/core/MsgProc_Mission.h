#pragma once
#include "network/StructBase.h"

namespace client {

// The quest group's message handler: the quest messages go to the HUD's
// quest store, an NPC's talk (2309) to the NPC talk panel, the ring and
// travel records (2331) to their panels, the script channel's text (2329) to
// the script runner. Quest tips (2313) and unknown numbers are dropped.
class MsgProc_Mission {
public:
    static void Init();
    static void reset();
    static int ProcessMsg(int number, const Bytes& buffer);
};

// The main player's own messages in the creature group that come before the
// world handler: the user settings record (682).
class MsgProc_MainPlayer {
public:
    static constexpr int SLOT = 90;
    static void Init();
    static void reset();
    static int ProcessMsg(int number, const Bytes& buffer);
};

} // namespace client
