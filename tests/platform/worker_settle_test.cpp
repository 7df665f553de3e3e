// Headless frames wait for busy background workers: every reply to what was
// posted is there for the next poll once the workers have settled, a worker
// that stays busy holds the wait no longer than its bound, and a stopped
// worker counts as settled.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include <thread>

#include "platform/Runtime.h"
#include "platform/Worker.h"

using client::platform::Worker;
using client::platform::WorkerContext;
using client::platform::WorkerMessage;

namespace {

std::atomic<bool> g_release{false};

// Echoes each message; "hold" keeps the thread busy until released; "quit" ends it.
void settleWorker(WorkerContext& ctx) {
    WorkerMessage m;
    while (ctx.receive(m)) {
        const std::string cmd = m.header.value("cmd", "");
        if (cmd == "quit") return;
        if (cmd == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (cmd == "hold")
            while (!g_release) {
            }
        ctx.send({m.header, {}});
    }
}

struct WorkerSettle : ::testing::Test {
    void SetUp() override {
        g_release = false;
        client::platform::registerWorker("settle", settleWorker);
    }
    void TearDown() override { g_release = true; }
};

TEST_F(WorkerSettle, AllRepliesArriveInTheFirstPollAfterTheWait) {
    auto a = Worker::start("settle");
    auto b = Worker::start("settle");
    ASSERT_TRUE(a && b);
    int got = 0;
    a->onMessage = b->onMessage = [&](WorkerMessage&) { ++got; };
    for (int i = 0; i < 50; ++i) {
        a->post({{{"cmd", "load"}, {"n", i}}, {}});
        b->post({{{"cmd", "load"}, {"n", i}}, {}});
    }
    ASSERT_TRUE(Worker::waitSettled(5000));
    a->poll();
    b->poll();
    EXPECT_EQ(got, 100);
}

TEST_F(WorkerSettle, ABusyWorkerHoldsTheWaitOnlyUpToItsBound) {
    auto w = Worker::start("settle");
    ASSERT_TRUE(w);
    int got = 0;
    w->onMessage = [&](WorkerMessage&) { ++got; };
    w->post({{{"cmd", "hold"}}, {}});
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(Worker::waitSettled(50));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    g_release = true;
    EXPECT_TRUE(Worker::waitSettled(5000));
    w->poll();
    EXPECT_EQ(got, 1);
}

TEST_F(WorkerSettle, AStoppedWorkerCountsAsSettled) {
    auto w = Worker::start("settle");
    ASSERT_TRUE(w);
    w->post({{{"cmd", "quit"}}, {}});
    EXPECT_TRUE(Worker::waitSettled(5000));
    EXPECT_FALSE(w->running());
    w.reset();
    EXPECT_TRUE(Worker::waitSettled(0)); // none left
}

// A manual-clock frame takes microseconds; the frames of a headless test must
// not run away from a thread that answers slowly (a loaded machine).
TEST_F(WorkerSettle, ManualClockFramesWaitForTheWorkersReplies) {
    client::platform::Runtime::reset();
    auto& rt = client::platform::Runtime::get();
    auto w = Worker::start("settle");
    ASSERT_TRUE(w);
    int got = 0;
    w->onMessage = [&](WorkerMessage& m) {
        ++got;
        if (got < 3) w->post({m.header, {}}); // each reply asks again
    };
    w->post({{{"cmd", "slow"}}, {}});
    rt.runFrames(3, 16);
    EXPECT_EQ(got, 3);
    w.reset();
    client::platform::Runtime::reset();
}

} // namespace
