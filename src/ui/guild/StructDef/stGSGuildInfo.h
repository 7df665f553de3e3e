#pragma once
#include "network/StructBase.h"

namespace client {

// The local player's guild as the game server sees it (76 bytes), with the
// player's own power level in dwPowerLeve.
class stGSGuildInfo : public StructBase {
public:
    static constexpr int SIZE = 76;
    explicit stGSGuildInfo(ReadData data = std::nullopt);
};

} // namespace client
