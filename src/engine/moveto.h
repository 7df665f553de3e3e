#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/display/DisplayObject.h"

namespace client {

// The event type a display object dispatches when its position tween arrives;
// listeners read the moved object as the event's target.
inline constexpr const char* VzComponentMoveEvent = platform::EventType::MoveComplete;

// Moves obj from where it stands to (x, y) over durationMs (the display tree's
// default when none) with the frames. At the end it stands exactly at (x, y),
// onComplete runs and "movecomplete" is dispatched once. A newer call on the
// same object wins over a running one.
inline void moveto(platform::DisplayObject& obj, float x, float y, std::optional<int64_t> durationMs = std::nullopt,
                   std::function<void()> onComplete = {}) {
    obj.moveTo(x, y, durationMs.value_or(platform::DisplayObject::DefaultMoveMs), std::move(onComplete));
}

} // namespace client
