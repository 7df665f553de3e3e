/*
 * Tests two process-wide services, the poll registry and the log sinks, in the situations where a
 * callback changes or re-enters the service that is calling it. Both are shared with the rest of
 * the test program, so each test takes out what it put in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "io_test_support.h"
#include "platform/Log.h"
#include "platform/Poll.h"

using namespace client::platform;

namespace {

TEST(PollRegistry, PollFunctionsMayAddAndRemoveOthersAndThemselves) {
    size_t before = PollRegistry::size();
    std::vector<std::string> calls;
    PollRegistry::Id a = 0, b = 0, c = 0, added = 0;
    // The ids are captured by reference, since a is assigned only after add returns. Removing b
    // here must stop it in the current pass, although it was registered when the pass began.
    a = PollRegistry::add([&] {
        calls.push_back("a");
        PollRegistry::remove(a); // itself
        PollRegistry::remove(b); // one not yet called in this pass
        added = PollRegistry::add([&] { calls.push_back("new"); });
    });
    b = PollRegistry::add([&] { calls.push_back("b"); });
    c = PollRegistry::add([&] { calls.push_back("c"); });
    PollRegistry::pollAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"})); // the new one waits for the next pass
    calls.clear();
    PollRegistry::pollAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "new"}));
    PollRegistry::remove(c);
    PollRegistry::remove(added);
    EXPECT_EQ(PollRegistry::size(), before);
}

TEST(Log, SinksSeeEveryLineFromEveryThreadAndMayLogThemselves) {
    // The sink runs on whichever thread logs, so the counters are atomic.
    std::atomic<int> seen{0};
    std::atomic<int> nested{0};
    int id = addLogSink([&](LogLevel, std::string_view tag, std::string_view) {
        ++seen;
        if (tag == "outer") {
            ++nested;
            logTrace("inner", "from a sink"); // must not deadlock
        }
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) logTrace("worker", "line");
        });
    for (auto& th : threads) th.join();
    logInfo("outer", "x");
    removeLogSink(id);
    logInfo("after", "not seen");
    // Four workers with 100 lines give 400; the outer line and the inner one it triggers add 2.
    // The line logged after removal is not counted.
    EXPECT_EQ(seen.load(), 400 + 2);
    EXPECT_EQ(nested.load(), 1);
}

} // namespace
