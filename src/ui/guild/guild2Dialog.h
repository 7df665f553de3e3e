#pragma once

namespace client {

// The guild creation window, as far as the world needs it (the window comes
// with the guild subsystem): the mark of a creation the server has just
// confirmed while the player had no guild id yet. The guild handler sets it
// and clears it again 1000 ms later; the player's new guild id arriving
// meanwhile opens the guild window.
class guild2Dialog {
public:
    static inline bool s_isCreate = false;
};

} // namespace client
