#pragma once
#include <functional>
#include <string>

#include "network/Struct.h"

namespace client {

// Declares the ad-channel field; the client never sends it. The static
// szadchannelsid() is the ad-channel text of the game-server login and the
// channel login: the application id and version joined by "*".
class stTradeInfoexCmd : public Struct {
public:
    static constexpr int value = 276;

    explicit stTradeInfoexCmd(ReadData data = std::nullopt);

    // Computed afresh on each call from the two sources below.
    static std::string szadchannelsid();
    // Where the application id (the device extension's) and the application
    // version come from; the shell installs them at start-up. Unset gives "".
    static std::function<std::string()> appId;
    static std::function<std::string()> appVersion;
};

} // namespace client
