#pragma once
#include "network/Struct.h"

namespace client {

// Leaving the guild (btType 0) or expelling the named member (btType 1). The server also sends it; nothing is
// read of it then.
class stGlobalGuildMemberLeave : public Struct {
public:
    static constexpr int value = 10774;
    explicit stGlobalGuildMemberLeave(ReadData data = std::nullopt);
};

} // namespace client
