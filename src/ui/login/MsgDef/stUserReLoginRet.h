#pragma once
#include "network/Struct.h"

namespace client {

// The game server's answer to the game-server login (261).
class stUserReLoginRet : public Struct {
public:
    static constexpr int value = 262;

    explicit stUserReLoginRet(ReadData data = std::nullopt);
};

} // namespace client
