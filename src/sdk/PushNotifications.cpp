#include "sdk/PushNotifications.h"

#include "core/StandInCalls.h"

namespace client {

void PushNotifications::sendTokenToGame() {
    if (token.empty()) return;
    StandInCalls::note("PushNotifications.sendTokenToGame");
}

} // namespace client
