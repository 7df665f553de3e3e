/*
 * Checks when timers fire, on a clock that moves by hand. Each step advances the clock and then
 * calls fireDue once, so one step is one pass over the due timers. Callbacks may add, cancel or
 * clear timers during that pass, and the tests pin down what then still runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Timers.h"

using client::platform::ManualClock;
using client::platform::Timers;

namespace {

struct TimersTest : ::testing::Test {
    ManualClock clock;
    // Built from clock, so it has to be declared after it.
    Timers timers{clock};
    void step(int64_t ms) {
        clock.advance(ms);
        timers.fireDue();
    }
};

TEST_F(TimersTest, RepeatCountFiresThatOftenThenStops) {
    int fired = 0;
    auto id = timers.every(1000, [&] { ++fired; }, 59);
    step(999);
    EXPECT_EQ(fired, 0);
    step(1);
    EXPECT_EQ(fired, 1);
    // The loop offers 70 more firings, but 58 use up the count of 59 and the timer then removes
    // itself.
    for (int i = 0; i < 70; ++i) step(1000);
    EXPECT_EQ(fired, 59);
    EXPECT_FALSE(timers.active(id));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, LateClockFiresOncePerMissedIntervalInDueOrder) {
    std::vector<std::string> order;
    timers.every(300, [&] { order.push_back("a"); });
    timers.after(500, [&] { order.push_back("b"); });
    step(1000); // a at 300, 600, 900; b at 500
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a", "a"}));
}

TEST_F(TimersTest, OneShotIsInactiveInsideItsOwnCallback) {
    Timers::Id id = 0;
    // Starts as true so that the check fails if the callback does not run.
    bool activeInside = true;
    id = timers.after(10, [&] { activeInside = timers.active(id); });
    step(10);
    EXPECT_FALSE(activeInside);
}

TEST_F(TimersTest, CallbackCancelsItselfAndAnother) {
    int self = 0, other = 0;
    Timers::Id selfId = 0, otherId = 0;
    selfId = timers.every(100, [&] {
        ++self;
        timers.cancel(selfId);
        timers.cancel(otherId);
    });
    otherId = timers.every(100, [&] { ++other; });
    step(500); // both were due five times; the first run cancels both
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, TimerAddedInsideCallbackStartsFromNow) {
    std::vector<int64_t> firedAt;
    timers.after(100, [&] {
        timers.after(0, [&] { firedAt.push_back(clock.nowMs()); });
        // Counted from 100, the runs fall at 150 and 200; the third step finds the count of two
        // used up.
        timers.every(50, [&] { firedAt.push_back(clock.nowMs()); }, 2);
    });
    step(100);
    EXPECT_TRUE(firedAt.empty()); // added during the pass: waits for the next one
    step(0);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{100}));
    step(50);
    step(50);
    step(50);
    EXPECT_EQ(firedAt, (std::vector<int64_t>{100, 150, 200}));
}

TEST_F(TimersTest, ZeroIntervalFiresOncePerPassAndSelfRescheduleTerminates) {
    int everyFrame = 0, chain = 0;
    // An interval of zero has no number of missed runs to catch up on, so it gets one run per
    // pass: three steps, three runs.
    timers.every(0, [&] { ++everyFrame; });
    std::function<void()> again = [&] {
        ++chain;
        // The new timer is due at once but waits for the next pass; otherwise this chain would
        // keep the first pass from ending.
        timers.after(0, again);
    };
    timers.after(0, again);
    step(0);
    step(16);
    step(16);
    EXPECT_EQ(everyFrame, 3);
    EXPECT_EQ(chain, 3);
}

TEST_F(TimersTest, ClearInsideCallbackStopsThePass) {
    int a = 0, b = 0;
    timers.after(10, [&] {
        ++a;
        // The second timer is due at the same moment, yet must not run once the list is cleared.
        timers.clear();
    });
    timers.after(10, [&] { ++b; });
    step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

} // namespace
