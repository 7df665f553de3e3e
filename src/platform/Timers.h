#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "platform/Clock.h"

namespace client::platform {

// Repeating timers and one-shot delays on the runtime clock. Fired by the
// frame loop (step 3) in due order; a callback may add or cancel timers,
// including its own.
class Timers {
public:
    using Id = uint64_t;
    explicit Timers(const Clock& clock) : clock_(clock) {}

    // Calls fn every intervalMs; repeatCount 0 means without end.
    Id every(int64_t intervalMs, std::function<void()> fn, int repeatCount = 0);
    // Calls fn once, delayMs from now.
    Id after(int64_t delayMs, std::function<void()> fn) { return every(delayMs, std::move(fn), 1); }
    void cancel(Id id);
    bool active(Id id) const { return timers_.count(id) != 0; }
    size_t size() const { return timers_.size(); }

    // Fires every timer that is due at the clock's current time. A timer that
    // is several intervals late fires once per interval it missed.
    void fireDue();
    void clear() { timers_.clear(); }

private:
    struct Entry {
        int64_t intervalMs;
        int64_t dueMs;
        int remaining; // 0 = unlimited
        std::function<void()> fn;
    };
    const Clock& clock_;
    Id next_ = 1;
    std::map<Id, Entry> timers_;
};

} // namespace client::platform
