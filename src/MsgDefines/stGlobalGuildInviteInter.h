#pragma once
#include "network/Struct.h"

namespace client {

// Sent: invites a player into the guild by name.
class stGlobalGuildInviteInter : public Struct {
public:
    static constexpr int value = 10816;
    explicit stGlobalGuildInviteInter(ReadData data = std::nullopt);
};

} // namespace client
