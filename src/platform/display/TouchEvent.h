#pragma once
#include <optional>
#include <vector>

#include "platform/display/Event.h"
#include "platform/display/Touch.h"

namespace client::platform {

// The "touch" event: every touch currently down (and a hovering mouse), those
// that changed with their phase, the others as Stationary. It is dispatched,
// bubbling, from the target of each changed touch; an object on the way of
// several of them gets it once.
class TouchEvent final : public Event {
public:
    TouchEvent(std::vector<Touch> touches, int64_t timestamp)
        : Event(EventType::Touch, true), touches_(std::move(touches)), timestamp_(timestamp) {}

    const std::vector<Touch>& touches() const { return touches_; }
    int64_t timestamp() const { return timestamp_; }

    // Touches whose target is `target` or inside it, optionally only of one
    // phase; with target nullptr, all touches (of the phase).
    std::vector<Touch> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // The first of those, or nullopt.
    std::optional<Touch> getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                                  std::optional<int> id = std::nullopt) const;
    // True when some touch is on `target` or inside it.
    bool interactsWith(const DisplayObject* target) const;

private:
    std::vector<Touch> touches_;
    int64_t timestamp_;
};

} // namespace client::platform
