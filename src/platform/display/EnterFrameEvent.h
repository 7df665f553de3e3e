#pragma once
#include <cstdint>

#include "platform/display/Event.h"

namespace client::platform {

// "enterFrame", dispatched once a frame to every object on the stage that
// listens for it (see Stage::advanceTime for the order).
class EnterFrameEvent final : public Event {
public:
    explicit EnterFrameEvent(int64_t passedMs) : Event(EventType::EnterFrame), passedMs_(passedMs) {}
    // Milliseconds since the previous frame (0 in the first one).
    int64_t passedTime() const { return passedMs_; }

private:
    int64_t passedMs_;
};

} // namespace client::platform
