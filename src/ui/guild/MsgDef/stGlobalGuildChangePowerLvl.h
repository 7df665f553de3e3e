#pragma once
#include "network/Struct.h"

namespace client {

// Sets a member's power level (3 hands the leadership over).
class stGlobalGuildChangePowerLvl : public Struct {
public:
    static constexpr int value = 10767;
    explicit stGlobalGuildChangePowerLvl(ReadData data = std::nullopt);
};

} // namespace client
