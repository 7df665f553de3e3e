#pragma once
#include "network/Struct.h"

namespace client {

// The answer to a power change: boChanged 1 when it was made.
class stGlobalGuildChangePowerLvlRet : public Struct {
public:
    static constexpr int value = 10768;
    explicit stGlobalGuildChangePowerLvlRet(ReadData data = std::nullopt);
};

} // namespace client
