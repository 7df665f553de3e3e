#pragma once
#include <string>

namespace client {
class control;
}

namespace client::hud {

// The HUD's walk banner for a road the player is walked along without its
// fly button (the boss respawn list's walks stay on foot).
void startWalkWithoutFly(control& hud, const std::string& road);

} // namespace client::hud
