#pragma once
#include "network/Struct.h"

namespace client {

// Sent: asks a player to trade.
class TradeRequestEnDecoder : public Struct {
public:
    static constexpr int value = 1025;
    explicit TradeRequestEnDecoder(ReadData data = std::nullopt);
};

} // namespace client
