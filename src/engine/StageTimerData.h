#pragma once

namespace client {

// What an interval callback of the stage timers receives on each call.
struct StageTimerData {
    int currentCount = 0; // calls of this registration so far, this one included (1 at the first)
    int delay = 0;        // the interval it was registered with, in ms
    int repeatCount = 0;  // the repeat count it was registered with (0 = no limit)
};

} // namespace client
