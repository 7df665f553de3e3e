#pragma once
#include "network/StructBase.h"

namespace client {

// The second handler of command group 4: the catalogue answer (1084) and the
// purchase result (1065); every other number is the trade's.
class MsgProc_Mall {
public:
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);
};

} // namespace client
