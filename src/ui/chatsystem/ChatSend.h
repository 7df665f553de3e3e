#pragma once
#include <string>

namespace client {

// One chat line (569) on a channel, as the role sends it: its only id and
// name, the private target on channel 1. The game-master panel's lines go
// the same way on channel 0. False when the line has a character the wire's
// GB2312 cannot hold: nothing goes out.
bool sendChatLine(const std::string& text, int channel);

// What the player is told when a line could not go out; the line stays typed.
inline constexpr const char* kUnsentLineText = "消息含有无法发送的字符,请修改后再发送!";

} // namespace client
