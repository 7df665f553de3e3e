#pragma once

#include "core/StandInCalls.h"

namespace client {

// The cached own-guild data (the real one comes with the guild subsystem).
class myguildTemData {
public:
    static void dispose() { StandInCalls::note("myguildTemData.dispose"); }
};

} // namespace client
