#pragma once
#include "network/StructBase.h"

namespace client {

// The quest group's message handler. Of it this client has the script
// channel so far: message 2329 carries one script command, which runs at once.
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
