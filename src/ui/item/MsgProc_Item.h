#pragma once
#include <array>
#include <cstdint>
#include <optional>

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

    // The item the player last asked to drop (the only one a refusal may
    // offer to destroy), set by the tooltip's discard.
    static const std::optional<std::array<uint8_t, 8>>& pendingDestroy();
};

} // namespace client
