#pragma once
#include "network/Struct.h"

namespace client {

// Asks for a page (from 1) of the players who applied to the own guild.
class stGlobalGuildAskJoinGuildUser : public Struct {
public:
    static constexpr int value = 10786;
    explicit stGlobalGuildAskJoinGuildUser(ReadData data = std::nullopt);
};

} // namespace client
