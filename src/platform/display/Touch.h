#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Point.h"

namespace client::platform {

class DisplayObject;

enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

// One finger (or the mouse) as a touch event reports it. Positions are in
// stage coordinates. The target is the object hit when the touch began and
// stays the same until it ends, wherever the finger goes (a hovering mouse
// has the object under it as target).
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0, globalY = 0;
    float previousGlobalX = 0, previousGlobalY = 0; // where it was at the previous event
    int tapCount = 0;                               // 1, 2 ... for quick taps on one spot
    int64_t timestamp = 0;                          // runtime clock, ms
    std::weak_ptr<DisplayObject> target;

    // The position in the space of `space` (nullptr: stage coordinates).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // getLocation - getPreviousLocation, both in `space`.
    Point getMovement(const DisplayObject* space) const;
    // True when the target is `obj` or lies inside it.
    bool isTouching(const DisplayObject& obj) const;
};

} // namespace client::platform
