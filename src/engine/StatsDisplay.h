#pragma once
#include <cstddef>

namespace client {

// The 2D engine's statistics display: a line at the stage's top-left corner
// with the frame rate and the number of display objects, refreshed twice a
// second while it is on. The game-master panel and "@fps" switch it.
class StatsDisplay {
public:
    static void toggle();
    static void setOn(bool on);
    static bool on();
    // Display objects in the stage's tree (StageEngine::getAllChildCount).
    static size_t displayObjects();
    static void reset();
};

} // namespace client
