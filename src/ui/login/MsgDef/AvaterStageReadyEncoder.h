#pragma once
#include "network/Struct.h"

namespace client {

// The client is ready on the map (sent 500 ms after entering the game state);
// the server confirms with the same message.
class AvaterStageReadyEncoder : public Struct {
public:
    static constexpr int value = 521;

    explicit AvaterStageReadyEncoder(ReadData data = std::nullopt);

    // Whether the server has confirmed readiness for the current map; the map
    // view clears it at the start of every map change.
    static bool boisready;
};

} // namespace client
