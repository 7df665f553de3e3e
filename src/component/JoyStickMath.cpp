/*
 * Turns the knob's asked offset into a direction, a step and a place within the circle. solve()
 * works out angle and distance, then passes them to direction() and step(). No state is kept
 * between calls, so the caller hands in the previous direction.
 */
#include "component/JoyStickMath.h"

#include <cmath>
#include <numbers>

namespace client {

namespace {
constexpr double kPi = std::numbers::pi;
} // namespace

// Each sector is pi/4 wide; up is split across both ends of the range. An offset of (-1, -1) gives
// 5pi/4, which falls through to 7.
int JoyStickMath::direction(double a) {
    if (a <= -3 * kPi / 8 || a >= 11 * kPi / 8) return 0;
    if (a <= -kPi / 8) return 1;
    if (a <= kPi / 8) return 2;
    if (a <= 3 * kPi / 8) return 3;
    if (a <= 5 * kPi / 8) return 4;
    if (a <= 7 * kPi / 8) return 5;
    if (a <= 9 * kPi / 8) return 6;
    return 7;
}

int JoyStickMath::step(double d, double r) {
    if (d < r / 5) return 0;
    if (d < r / 2) return 1;
    return 2;
}

JoyStickMath::Result JoyStickMath::solve(double dx, double dy, double r, int previousDirection) {
    Result out;
    if (dx == 0 && dy == 0) {
        out.direction = previousDirection;
        out.step = step(0, r);
        return out;
    }
    // atan(dy/dx) with dx 0 gives +-pi/2 (straight down or up).
    double a = dx == 0 ? (dy > 0 ? kPi / 2 : -kPi / 2) : std::atan(dy / dx);
    if (dx < 0) a += kPi;
    const double d2 = dx * dx + dy * dy;
    double d;
    if (d2 <= r * r) {
        d = std::sqrt(d2);
        out.knobDx = float(dx);
        out.knobDy = float(dy);
    } else {
        d = r;
        out.onCircle = true;
        out.knobDx = float(r * std::cos(a));
        out.knobDy = float(r * std::sin(a));
    }
    out.distance = float(d);
    out.direction = direction(a);
    out.step = step(d, r);
    return out;
}

} // namespace client
