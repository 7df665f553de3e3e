#pragma once
#include "network/StructBase.h"

namespace client {

// The team messages of command group 40 that the client acts on so far: the
// result of creating a team, which sends the invitation that waited for it.
class MsgProc_Group {
public:
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
