/*
 * Filters the event's touches by phase, id and target, where a null target or an empty optional
 * skips that test. Results are copies, in stored order.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace client::platform {

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<Touch> out;
    for (const Touch& t : touches_) {
        if (phase && t.phase != *phase) continue;
        if (target && !t.isTouching(*target)) continue;
        out.push_back(t);
    }
    return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase,
                                          std::optional<int> id) const {
    for (const Touch& t : touches_) {
        if (phase && t.phase != *phase) continue;
        if (id && t.id != *id) continue;
        if (target && !t.isTouching(*target)) continue;
        return t;
    }
    return std::nullopt;
}

// With a null target this is true whenever the event holds a touch at all.
bool TouchEvent::interactsWith(const DisplayObject* target) const { return getTouch(target).has_value(); }

} // namespace client::platform
