#pragma once
#include "network/StructBase.h"

namespace client {

// The item handler: every message of command group 3 comes here from the
// pump. It decodes the message with its class and applies it to the item maps
// (bag, warehouse, worn items) and the dialogs that show them; the message and
// its items are cleared right after. A message its bytes cannot hold is
// refused by its decoder (StructError), which the pump logs.
class MsgProc_Item {
public:
    // Registers the handler of command group 3 with the pump.
    static void Init();
    static void reset();
    static int porcessMsg(int number, const Bytes& buffer);
};

} // namespace client
