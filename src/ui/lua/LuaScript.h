#pragma once

#include "core/StandInCalls.h"

namespace client {

// The script channel (the real one comes with the script subsystem).
class LuaScript {
public:
    // The per-frame check of a pending teleport request.
    static void xfxupdate() {}
    // Runs the dialog commands held back while the map changed.
    static void Do_delayUIMsg() { StandInCalls::note("LuaScript.Do_delayUIMsg"); }
    // True while a teleport the server answered is still under way: creatures
    // do not leave for distance meanwhile.
    static inline bool IsWatingXFX = false;
};

} // namespace client
