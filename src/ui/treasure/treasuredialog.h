#pragma once
#include <functional>

#include "core/StandInCalls.h"

namespace client {

// The treasure lottery dialog (the real one comes with the shop subsystem).
class treasuredialog {
public:
    // Opens the dialog when its feature is unlocked; false (with its own
    // notice) otherwise. Until the shop subsystem is built the answer comes
    // from `unlocked`, which tests set.
    static bool checkOpen() {
        StandInCalls::note("treasuredialog.checkOpen");
        return unlocked && unlocked();
    }
    static inline std::function<bool()> unlocked;
};

} // namespace client
