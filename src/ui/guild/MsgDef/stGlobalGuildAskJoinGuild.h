#pragma once
#include "network/Struct.h"

namespace client {

// Applies to join a guild under the local role name (server tag included).
class stGlobalGuildAskJoinGuild : public Struct {
public:
    static constexpr int value = 10758;
    explicit stGlobalGuildAskJoinGuild(ReadData data = std::nullopt);
};

} // namespace client
