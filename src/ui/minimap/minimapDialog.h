#pragma once

namespace client {

// The minimap (the real one comes with the map subsystem).
class minimapDialog {
public:
    // A fly-to from the minimap is pending.
    static inline bool m_bGotofly = false;
};

} // namespace client
