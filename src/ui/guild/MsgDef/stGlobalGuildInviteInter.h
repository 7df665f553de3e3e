#pragma once
#include "network/Struct.h"

namespace client {

// Invites a player into the guild by name. The server's answer brings nError: 1, 2 and 3 each have their notice.
class stGlobalGuildInviteInter : public Struct {
public:
    static constexpr int value = 10816;
    explicit stGlobalGuildInviteInter(ReadData data = std::nullopt);
};

} // namespace client
