/*
 * Turns two kinds of key input into the client's own key codes: names written in input scripts and
 * the keycodes SDL reports with window events. Both functions are plain lookups that answer
 * nullopt for a key without a code, so a caller must test the result before using it.
 */
#include "platform/backend/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <SDL2/SDL_keycode.h>

#include "platform/display/KeyCode.h"

namespace client::platform {

std::optional<uint32_t> keyCodeByName(const std::string& name) {
    std::string n;
    for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
    // A letter or digit is its own code, as upper-case ASCII: "o" and "O" both give 79. This comes
    // first, so a lone "f" is the letter and does not reach the function-key test below.
    if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
        return uint32_t(std::toupper(static_cast<unsigned char>(n[0])));
    static const std::map<std::string, uint32_t> names = {
        {"enter", Key::Enter},       {"return", Key::Enter},     {"escape", Key::Escape},   {"esc", Key::Escape},
        {"back", Key::Back},         {"backspace", Key::Backspace}, {"tab", Key::Tab},      {"space", Key::Space},
        {"left", Key::Left},         {"up", Key::Up},            {"right", Key::Right},     {"down", Key::Down},
        {"home", Key::Home},         {"end", Key::End},          {"pageup", Key::PageUp},   {"pagedown", Key::PageDown},
        {"delete", Key::Delete},     {"menu", Key::Menu},        {"search", Key::Search},   {"shift", Key::Shift},
        {"control", Key::Control},   {"ctrl", Key::Control},     {"alt", Key::Alt},
    };
    if (auto it = names.find(n); it != names.end()) return it->second;
    // At least one digit has to follow the f: "f5" gives F1 + 4, while "f0" and "f13" fall through
    // to nullopt.
    if (n.size() >= 2 && n[0] == 'f' && std::all_of(n.begin() + 1, n.end(), ::isdigit)) {
        int f = std::stoi(n.substr(1));
        if (f >= 1 && f <= 12) return Key::F1 + uint32_t(f - 1);
    }
    return std::nullopt;
}

std::optional<uint32_t> keyCodeOfSdl(int32_t k) {
    // SDL's letter keycodes are the lower-case ASCII values, so the distance from SDLK_a is what
    // counts, not the value itself.
    if (k >= SDLK_a && k <= SDLK_z) return uint32_t(Key::A + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return uint32_t(Key::Digit0 + (k - SDLK_0));
    // SDL numbers the keypad 1 to 9 and then 0, so zero stands outside this range and has its own
    // case below; keypad 5 gives Digit0 + 1 + 4.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return uint32_t(Key::Digit0 + 1 + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return uint32_t(Key::F1 + (k - SDLK_F1));
    switch (k) {
    case SDLK_KP_0: return Key::Digit0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_UP: return Key::Up;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_MENU:
    case SDLK_APPLICATION: return Key::Menu;
    case SDLK_AC_SEARCH: return Key::Search;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return std::nullopt;
    }
}

} // namespace client::platform
