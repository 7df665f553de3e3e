#pragma once
#include "network/Struct.h"

namespace client {

// The login to a game server: the token of 265, the account, the chosen role
// and the device values.
class AvaterLoginEncoder : public Struct {
public:
    static constexpr int value = 261;

    // btReloginType: entry from the role screen (also in a silent reconnect),
    // a connection opened in the game state (server change), the same after a
    // zone change.
    static constexpr int RELOGIN_ENTRY = 0;
    static constexpr int RELOGIN_CHANGESVR = 1;
    static constexpr int RELOGIN_CHANGEZONE = 2;

    explicit AvaterLoginEncoder(ReadData data = std::nullopt);
};

} // namespace client
