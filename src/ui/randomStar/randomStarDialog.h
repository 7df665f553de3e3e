#pragma once

namespace client {

// The ring-quest panel (the real one comes with the quest subsystem).
class randomStarDialog {
public:
    static inline bool m_boAutoTarget = false;
};

} // namespace client
