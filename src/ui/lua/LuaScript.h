#pragma once
#include <string>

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
    // Carries out one script command (fields joined by backticks) on the client.
    static bool script(const std::string& command) {
        StandInCalls::note("LuaScript.script(" + command + ")");
        return true;
    }
};

} // namespace client
