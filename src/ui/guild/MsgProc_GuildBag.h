#pragma once
#include "network/StructBase.h"

namespace client {

// The handler of the guild warehouse replies (command group 43). It keeps no
// state: the in-flight locks and the grids belong to the guild dialog, and a
// reply that finds no dialog changes nothing (a donation result still shows
// its notice).
class MsgProc_GuildBag {
public:
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
