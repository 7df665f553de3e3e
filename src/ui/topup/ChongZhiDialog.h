#pragma once

#include <cstdint>
#include <string>

#include "core/StandInCalls.h"

namespace client {

// The top-up dialog (the real one comes with the top-up subsystem): the
// channel pay answer releases its busy lock.
class ChongZhiDialog {
public:
    static inline bool locked = false;
    static void lockCell(bool on) {
        locked = on;
        StandInCalls::note(on ? "ChongZhiDialog.lockCell(true)" : "ChongZhiDialog.lockCell(false)");
    }
    // Told of each rise of the premium currency by the amount of the rise.
    static void checkFinishPay(uint32_t rise) {
        StandInCalls::note("ChongZhiDialog.checkFinishPay(" + std::to_string(rise) + ")");
    }
};

} // namespace client
