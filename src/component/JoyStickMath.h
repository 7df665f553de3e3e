#pragma once

namespace client {

// The on-screen stick's arithmetic, apart from the display tree: the offset
// of the knob's asked centre from the stick's centre gives one of eight
// directions (0 up, then clockwise; y grows downward) and a step of 0, 1 or 2
// by how far it lies within the radius; beyond the radius the knob stops on
// the circle.
class JoyStickMath {
public:
    struct Result {
        int direction = -1;       // -1 none, 0..7
        int step = 0;             // 0, 1 or 2
        float distance = 0;       // the knob's distance from the centre (at most r)
        bool onCircle = false;    // the asked centre lay beyond the radius
        float knobDx = 0, knobDy = 0; // where the knob's centre goes, from the stick's centre
    };

    // The direction of an angle from atan(dy/dx) (plus pi when dx < 0), so
    // between -pi/2 and 3pi/2.
    static int direction(double angle);
    // 0 below r/5, 1 below r/2, else 2.
    static int step(double distance, double radius);
    // The asked centre offset (dx, dy) with radius r; previousDirection is
    // kept when the offset is exactly 0 (the angle is undefined there).
    static Result solve(double dx, double dy, double radius, int previousDirection);
};

} // namespace client
