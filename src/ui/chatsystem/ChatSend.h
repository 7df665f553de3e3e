#pragma once
#include <string>

namespace client {

// One chat line (569) on a channel, as the role sends it: its only id and
// name, the private target on channel 1. The game-master panel's lines go
// the same way on channel 0.
void sendChatLine(const std::string& text, int channel);

} // namespace client
