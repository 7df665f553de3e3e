#pragma once
#include "network/StructBase.h"

namespace client {

// The first handler of command group 4: each trade message goes to the trade
// window (made by the first one that arrives); other numbers are the shop's.
class tradeMsg {
public:
    // Routes the group's trade slot here and registers the trade window.
    static void Init();
    static void reset();
    static void porcessMsg(int value, const Bytes& pbuf);
};

} // namespace client
