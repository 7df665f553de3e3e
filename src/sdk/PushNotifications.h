#pragma once
#include <string>

namespace client {

// The push-notification bridge, made at the channel login. Until the login
// screens are built it only knows whether a token arrived.
class PushNotifications {
public:
    std::string token;
    // Posts the token to the push service when one is known.
    void sendTokenToGame();
};

} // namespace client
