#pragma once
#include "network/Struct.h"

namespace client {

// Asks for the local player's own member record.
class stGlobalGuildSelfInfo : public Struct {
public:
    static constexpr int value = 10798;
    explicit stGlobalGuildSelfInfo(ReadData data = std::nullopt);
};

} // namespace client
