#pragma once
#include "network/Struct.h"

namespace client {

// The login token that the game-server login presents.
class UserTokenDeocder : public Struct {
public:
    static constexpr int value = 265;

    explicit UserTokenDeocder(ReadData data = std::nullopt);
};

} // namespace client
