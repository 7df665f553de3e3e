#pragma once
#include <cstdint>

namespace client {

// A running spell effect.
struct stMagicInfo {
    int nMagicId = 0;
    // The temp id of a ground effect.
    int nID = 0;
    // A beam keeps looping until this many ms after the start (0: no hold).
    int m_DefineDelay = 0;
    uint32_t m_DefineStartTime = 0;
    // A magic-weapon effect, flown straight to its target.
    bool boFabao = false;
};

} // namespace client
