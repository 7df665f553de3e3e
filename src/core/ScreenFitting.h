#pragma once
#include "platform/display/Rectangle.h"

namespace client {

// The fitting of the 1366 by 768 design stage to a screen: the design size
// widened or heightened to the screen's aspect ratio (desktops keep it), and
// the viewport that shows the whole stage centred in the screen.
class ScreenFitting {
public:
    static constexpr int DesignWidth = 1366;
    static constexpr int DesignHeight = 768;

    struct Result {
        int stageWidth = DesignWidth;
        int stageHeight = DesignHeight;
        platform::Rectangle viewport;
        // False when the screen size gave no usable stage (zero, negative or
        // not a number): the stage is the design size and the viewport is to
        // be left as it was.
        bool ok = false;
    };

    // keepDesignSize: the desktop rule (no widening, letterbox instead).
    static Result fit(double screenWidth, double screenHeight, bool keepDesignSize);
};

} // namespace client
