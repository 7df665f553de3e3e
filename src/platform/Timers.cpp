#include "platform/Timers.h"

#include <algorithm>
#include <set>

#include "platform/Uncaught.h"

namespace client::platform {

Timers::Id Timers::every(int64_t intervalMs, std::function<void()> fn, int repeatCount) {
    intervalMs = std::max<int64_t>(intervalMs, 0);
    Id id = next_++;
    timers_[id] = Entry{intervalMs, clock_.nowMs() + intervalMs, std::max(repeatCount, 0), std::move(fn)};
    return id;
}

void Timers::cancel(Id id) { timers_.erase(id); }

void Timers::fireDue() {
    const int64_t now = clock_.nowMs();
    // Timers made by a callback of this pass wait for the next pass, and a
    // timer without interval fires once per pass: otherwise a callback that
    // schedules itself again at once would keep this loop going for ever.
    const Id firstNew = next_;
    std::set<Id> firedWithoutInterval;
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            const Entry& e = it->second;
            if (it->first >= firstNew || e.dueMs > now) continue;
            if (e.intervalMs == 0 && firedWithoutInterval.count(it->first)) continue;
            if (best == timers_.end() || e.dueMs < best->second.dueMs) best = it;
        }
        if (best == timers_.end()) return;

        const Id id = best->first;
        Entry& e = best->second;
        e.dueMs += e.intervalMs;
        if (e.intervalMs == 0) firedWithoutInterval.insert(id);
        std::function<void()> fn;
        if (e.remaining > 0 && --e.remaining == 0) {
            // The last run: the timer is gone before its callback runs, so the
            // callback sees it inactive and may reuse its owner's handle.
            fn = std::move(e.fn);
            timers_.erase(best);
        } else {
            fn = e.fn; // a copy: the callback may cancel its own timer
        }
        if (fn) guardCall("timer", fn);
    }
}

} // namespace client::platform
