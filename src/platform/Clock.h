#pragma once
#include <cstdint>

namespace client::platform {

// Milliseconds since the runtime started. Everything that waits or measures
// reads this one clock: real time in the window, a hand-driven clock in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
};

// Real time, counted from construction.
class SteadyClock final : public Clock {
public:
    SteadyClock();
    int64_t nowMs() const override;

private:
    int64_t originNs_;
};

// A clock that only moves when a test moves it; nothing ever sleeps.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMs = 0) : now_(startMs) {}
    int64_t nowMs() const override { return now_; }
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t now_;
};

} // namespace client::platform
