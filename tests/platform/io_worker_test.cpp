/*
 * Runs registered functions on threads of their own and checks the messages going both ways. A
 * test posts to a worker by its handle, the worker takes messages with receive and answers with
 * send, and onMessage gets the answers while the test waits in pollUntil. The remaining tests
 * cover how a worker ends: by an exception, by destruction of its handle, or by a handler that
 * drops it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "io_test_support.h"
#include "platform/Worker.h"

using client::platform::Worker;
using client::platform::WorkerContext;
using client::platform::WorkerMessage;
using iotest::pollUntil;

namespace {

// Doubles every payload byte and echoes the header with the worker's thread
// and a property; "fail" throws; "quit" ends the worker.
void echoWorker(WorkerContext& ctx) {
    WorkerMessage m;
    while (ctx.receive(m)) {
        if (m.header.value("cmd", "") == "fail") throw std::runtime_error("cannot read pack.vmpk");
        if (m.header.value("cmd", "") == "quit") return;
        WorkerMessage reply;
        reply.header = m.header;
        reply.header["root"] = ctx.properties().value("root", "");
        // Hashed because a thread id has no JSON form, while the hash is a plain number that the
        // test can compare.
        reply.header["thread"] = std::hash<std::thread::id>()(std::this_thread::get_id());
        // The product is an int, and the cast keeps its low eight bits: 19 gives 38, while 200
        // would give 144.
        for (uint8_t b : m.payload) reply.payload.push_back(static_cast<uint8_t>(b * 2));
        ctx.send(std::move(reply));
    }
}

struct WorkerTest : ::testing::Test {
    // Runs before each test, so registering the same name again has to be accepted.
    void SetUp() override { client::platform::registerWorker("echo", echoWorker); }
};

TEST_F(WorkerTest, RoundTripRunsOnAnotherThreadAndRepliesInOrderFromPoll) {
    auto w = Worker::start("echo", {{"root", "/data"}});
    ASSERT_NE(w, nullptr);
    std::vector<WorkerMessage> replies;
    w->onMessage = [&](WorkerMessage& m) { replies.push_back(std::move(m)); };
    for (int i = 0; i < 20; ++i) w->post({{{"cmd", "load"}, {"n", i}}, {1, 2, static_cast<uint8_t>(i)}});
    // An assertion, because the loop below indexes twenty replies and would read past the end with
    // fewer.
    ASSERT_TRUE(pollUntil([&] { return replies.size() == 20; }));
    auto mainThread = std::hash<std::thread::id>()(std::this_thread::get_id());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(replies[i].header["n"], i);
        EXPECT_EQ(replies[i].header["root"], "/data");
        EXPECT_NE(replies[i].header["thread"].get<size_t>(), mainThread);
        EXPECT_EQ(replies[i].payload, (client::platform::Bytes{2, 4, static_cast<uint8_t>(2 * i)}));
    }
    EXPECT_TRUE(w->running());
}

TEST_F(WorkerTest, AnExceptionInWorkerCodeIsLoggedAndReportedAsAnErrorMessage) {
    iotest::LogCapture logs;
    auto w = Worker::start("echo");
    ASSERT_NE(w, nullptr);
    std::vector<nlohmann::json> got;
    w->onMessage = [&](WorkerMessage& m) { got.push_back(m.header); };
    w->post({{{"cmd", "fail"}}, {}});
    // Waits for both conditions, since the error message and the end of the thread need not be
    // seen at the same moment.
    ASSERT_TRUE(pollUntil([&] { return !got.empty() && !w->running(); }));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (nlohmann::json{{"error", "cannot read pack.vmpk"}}));
    EXPECT_TRUE(logs.hasProblem({"echo", "cannot read pack.vmpk"}));
    w->post({{{"cmd", "load"}}, {}}); // posting to a finished worker is harmless
}

TEST_F(WorkerTest, DestructionStopsAWorkerBlockedInReceive) {
    // Written on the worker thread and read here, hence atomic; declared before w so that it
    // outlives the thread that sets it.
    std::atomic<bool> returned{false};
    client::platform::registerWorker("waiter", [&](WorkerContext& ctx) {
        WorkerMessage m;
        while (ctx.receive(m)) ctx.send(std::move(m));
        returned = true;
    });
    auto w = Worker::start("waiter");
    ASSERT_NE(w, nullptr);
    w->post({{{"cmd", "x"}}, {}});
    w.reset(); // joins: receive() gives false and the code returns
    EXPECT_TRUE(returned);
}

TEST_F(WorkerTest, HandlerMayDestroyItsWorker) {
    auto w = Worker::start("echo");
    ASSERT_NE(w, nullptr);
    int calls = 0;
    w->onMessage = [&](WorkerMessage&) {
        ++calls;
        // This destroys the worker, and the running handler with it, during delivery. Delivery has
        // to stop there: five messages were posted, but the handler is called once.
        w.reset();
    };
    for (int i = 0; i < 5; ++i) w->post({{{"cmd", "load"}}, {}});
    ASSERT_TRUE(pollUntil([&] { return w == nullptr; }));
    EXPECT_EQ(calls, 1);
}

TEST_F(WorkerTest, UnknownWorkerGivesNullAndALogLine) {
    iotest::LogCapture logs;
    EXPECT_EQ(Worker::start("no-such-worker"), nullptr);
    EXPECT_FALSE(client::platform::workerRegistered("no-such-worker"));
    EXPECT_TRUE(logs.hasProblem({"no-such-worker"}));
}

} // namespace
