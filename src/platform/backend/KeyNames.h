#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace client::platform {

// Key codes (display/KeyCode.h) by the names input scripts use: "Enter",
// "Escape", "Back", "Backspace", "Tab", "Space", "Left", "Up", "Right",
// "Down", "Home", "End", "PageUp", "PageDown", "Delete", "Menu", "Search",
// "F1".."F12", and single letters or digits ("O", "7"). Case does not matter.
std::optional<uint32_t> keyCodeByName(const std::string& name);

// The key code of an SDL keycode; nullopt for keys the client has no code for.
std::optional<uint32_t> keyCodeOfSdl(int32_t sdlKeycode);

} // namespace client::platform
