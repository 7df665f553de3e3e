#pragma once
#include "network/Struct.h"

namespace client {

// Asks for the guilds the local player has applied to.
class stGlobalGuildGetAskJoinList : public Struct {
public:
    static constexpr int value = 10770;
    explicit stGlobalGuildGetAskJoinList(ReadData data = std::nullopt);
};

} // namespace client
