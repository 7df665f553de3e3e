#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/BdfManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Poll.h"
#include "worker/LoadWorker.h"
#include "worker/LoadWorkerModule.h"
#include "../engine/BdfTestWriter.h"

using namespace client;
namespace fs = std::filesystem;

namespace {

// A stand-in worker: answers "loadfile" with the number of commands it has
// received so far, and once also sends a reply for a path nobody asked for.
void countingWorker(platform::WorkerContext& ctx) {
    int seen = 0;
    platform::WorkerMessage m;
    // receive hands out one command at a time; once it returns false the loop ends and the worker
    // function with it.
    while (ctx.receive(m)) {
        // Counted before rootpath is skipped, so rootpath is number 1 and the first file command
        // is answered with 2.
        ++seen;
        const std::string cmd = m.header[0].get<std::string>();
        if (cmd == "rootpath") continue;
        // The ghost goes out ahead of the real reply, so a test that has its own reply knows the
        // ghost was already dealt with.
        MessageVO ghost;
        ghost.filepath = "ghost/" + m.header[1].get<std::string>();
        ctx.send(ghost.toMessage());
        MessageVO vo;
        vo.filepath = m.header[1].get<std::string>();
        vo.result = {{"ok", true}, {"command", cmd}, {"seen", seen}};
        vo.data = {uint8_t(seen)};
        ctx.send(vo.toMessage());
    }
}

// Polls the frame loop's channels until `done` or a real 5 s deadline.
template <class F>
bool pollUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the clock and before polling, so one that already holds
    // returns at once. The time is real time, because the worker runs beside the test.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform::PollRegistry::pollAll();
    }
    return true;
}

struct LogCapture {
    std::vector<std::string> lines;
    int handle;
    LogCapture() {
        // The sink keeps a pointer to this object, so the object must stay where it is until the
        // destructor removes the sink. Lines with other tags are ignored.
        handle = platform::addLogSink([this](platform::LogLevel, std::string_view tag, std::string_view m) {
            if (tag == "loadworker") lines.emplace_back(m);
        });
    }
    ~LogCapture() { platform::removeLogSink(handle); }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

// Builds a request but does not send it. Its listener counts through the pointer, so the counter
// must live until the last reply has been polled.
std::shared_ptr<MessageVO> request(const std::string& path, int* events) {
    auto vo = std::make_shared<MessageVO>();
    vo->filepath = path;
    vo->addEventListener(LoadWorkerEvent::LOADCOMPLETE, [events](LoadWorkerEvent&) { ++*events; });
    return vo;
}

class LoadWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadWorker::resetForTest();
        platform::registerWorker("test_counting", countingWorker);
        LoadWorkerModule::registerBuiltin();
        root = fs::path(CLIENT_TEST_BINARY_DIR) / "loadworker_test" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder is named after the running test and emptied first, so files left by an
        // earlier run cannot decide a result.
        fs::remove_all(root);
        fs::create_directories(root / "app");
        fs::create_directories(root / "storage");
        // The folders must be known before init, since rootpath is the first command a started
        // worker receives.
        LoadWorker::getMe().setFolders(root / "app", root / "storage");
    }
    void TearDown() override { LoadWorker::resetForTest(); }
    fs::path root;
};

} // namespace

TEST_F(LoadWorkerTest, SecondRequestForAPendingPathJoinsItAndBothOwnersGetTheReply) {
    LoadWorker& lw = LoadWorker::getMe();
    lw.setModuleName("test_counting");
    lw.init();
    ASSERT_TRUE(lw.isWorking());
    int first = 0, second = 0;
    auto a = request("ui/bag.Xml", &first);
    auto b = request("ui/bag.Xml", &second);
    lw.load(a);
    lw.load(b);
    // Requests for one pending path share one command and are told apart by object: b becomes a
    // second owner, while a is already one and must not get two events.
    lw.load(a); // the same request again is not a third owner
    EXPECT_EQ(lw.commandsSent(), 2u) << "rootpath and one loadfile";
    EXPECT_EQ(lw.pendingCount(), 1u);
    ASSERT_TRUE(pollUntil([&] { return first && second; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The joined request sent nothing to the worker, otherwise a second loadfile would have been
    // counted and answered.
    EXPECT_EQ(a->result["seen"], 2) << "the worker saw rootpath and one command";
    EXPECT_EQ(a->data, platform::Bytes{2});
    EXPECT_EQ(b->data, platform::Bytes{2}) << "each owner has the bytes";
    EXPECT_EQ(lw.pendingCount(), 0u);
}

TEST_F(LoadWorkerTest, ReplyForAnUnknownPathIsDiscarded) {
    LogCapture log;
    LoadWorker& lw = LoadWorker::getMe();
    lw.setModuleName("test_counting");
    lw.init();
    int events = 0;
    lw.load(request("a.png", &events));
    // The request raises one event although two replies arrived, so the ghost was not handed to
    // the wrong owner.
    ASSERT_TRUE(pollUntil([&] { return events == 1; }));
    // The ghost reply came first and is dropped with a line that names it.
    EXPECT_TRUE(log.has("ghost/a.png")) << "no line about the ghost reply";
    EXPECT_EQ(events, 1);
}

TEST_F(LoadWorkerTest, OtherCommandForAPendingPathWaitsForTheReply) {
    LoadWorker& lw = LoadWorker::getMe();
    lw.setModuleName("test_counting");
    lw.init();
    int loaded = 0, deleted = 0, again = 0;
    auto load = request("x.bin", &loaded);
    auto del = request("x.bin", &deleted);
    auto load2 = request("x.bin", &again);
    lw.load(load);
    lw.deletefile(del);
    // Joining the first load would hand back the file as it was before the delete. The order must
    // be rootpath 1, load 2, delete 3, load 4, and only the first two have been sent when the
    // counter is read.
    lw.load(load2); // behind the delete: must not join the first load
    EXPECT_EQ(lw.commandsSent(), 2u);
    ASSERT_TRUE(pollUntil([&] { return loaded && deleted && again; }));
    EXPECT_EQ(load->result["command"], "loadfile");
    EXPECT_EQ(del->result["command"], "deletefile");
    EXPECT_EQ(load2->result["command"], "loadfile");
    EXPECT_EQ(load2->result["seen"], 4) << "sent after the delete's reply";
    EXPECT_EQ(lw.commandsSent(), 4u);
}

TEST_F(LoadWorkerTest, OwnerMayAskAgainFromItsListener) {
    LoadWorker& lw = LoadWorker::getMe();
    lw.setModuleName("test_counting");
    lw.init();
    int events = 0;
    auto vo = std::make_shared<MessageVO>();
    vo->filepath = "p";
    vo->addEventListener(LoadWorkerEvent::LOADCOMPLETE, [&](LoadWorkerEvent& e) {
        ++events;
        // By the time the listener runs, the path must have left the pending list. If it had not,
        // this same object would count as already waiting, no command would go out and the second
        // event would not come.
        if (events == 1) LoadWorker::getMe().load(vo);
        EXPECT_EQ(e.target, vo.get());
    });
    lw.load(vo);
    ASSERT_TRUE(pollUntil([&] { return events == 2; }));
    EXPECT_EQ(lw.pendingCount(), 0u);
}

TEST_F(LoadWorkerTest, WithoutAWorkerCallsDoNothingAndSaySo) {
    LogCapture log;
    LoadWorker& lw = LoadWorker::getMe();
    int events = 0;
    lw.load(request("before-init.png", &events));
    EXPECT_TRUE(log.has("not running")) << "a call before init says so";
    lw.setModuleName("no_such_worker");
    bool called = false;
    // An unknown module name must leave the worker stopped and the callback uncalled, as a caller
    // takes the callback to mean the worker is ready.
    lw.init([&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(lw.isWorking());
    lw.load(request("a.png", &events));
    lw.extractdecodeCC(request("b.bdf", &events));
    EXPECT_EQ(lw.commandsSent(), 0u);
    EXPECT_EQ(lw.pendingCount(), 0u);
    EXPECT_TRUE(log.has("not running: loadfile a.png"));
    // One poll gives any event that was queued by mistake the chance to arrive before the count is
    // checked.
    platform::PollRegistry::pollAll();
    EXPECT_EQ(events, 0);
}

TEST_F(LoadWorkerTest, InitWhileRunningOnlyCallsBack) {
    LoadWorker& lw = LoadWorker::getMe();
    int calls = 0;
    lw.init([&] { ++calls; });
    ASSERT_TRUE(lw.isWorking());
    EXPECT_EQ(calls, 1);
    // The number sent is noted after the first start, so a second start would show as another
    // rootpath command.
    const size_t sent = lw.commandsSent();
    lw.init([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lw.commandsSent(), sent) << "not started again";
}

TEST_F(LoadWorkerTest, BuiltInWorkerReadsDecodesAndDeletesInsideItsFolders) {
    // a.txt exists only in the app folder, while b.txt is in both with different text, so the
    // bytes returned tell which copy was read.
    platform::writeFile(root / "app" / "data" / "a.txt", std::string("packaged"));
    platform::writeFile(root / "app" / "data" / "b.txt", std::string("packaged b"));
    platform::writeFile(root / "storage" / "data" / "b.txt", std::string("downloaded b"));
    const std::string script = "say('hello')";
    client::testing::BdfTestWriter w;
    w.payload(platform::Bytes(script.begin(), script.end()));
    platform::writeFile(root / "storage" / "lua" / "s.bdf", w.build());
    // This file lies beside the two folders, so "../outside.txt" taken from the storage folder
    // leads to it.
    platform::writeFile(root / "outside.txt", std::string("keep me"));

    LoadWorker& lw = LoadWorker::getMe();
    lw.init();
    ASSERT_TRUE(lw.isWorking());
    int n = 0;
    auto a = request("data/a.txt", &n);
    auto b = request("data/b.txt", &n);
    auto missing = request("data/none.txt", &n);
    auto decoded = request("lua/s.bdf", &n);
    // resolvepath names the file the decoded script is written to, inside the storage folder; the
    // same bytes also come back in the reply.
    decoded->resolvepath = "lua/s.txt";
    auto climb = request("../outside.txt", &n);
    lw.load(a);
    lw.load(b);
    lw.load(missing);
    lw.extractdecodeCC(decoded);
    lw.deletefile(climb);
    // All five requests share one counter, so a failed one must raise its event too or the wait
    // would run out.
    ASSERT_TRUE(pollUntil([&] { return n == 5; }));
    EXPECT_EQ(std::string(a->data.begin(), a->data.end()), "packaged");
    EXPECT_EQ(std::string(b->data.begin(), b->data.end()), "downloaded b") << "the storage copy wins";
    EXPECT_EQ(missing->result["ok"], false);
    EXPECT_TRUE(missing->data.empty());
    EXPECT_EQ(decoded->result["ok"], true) << decoded->result.dump();
    EXPECT_EQ(std::string(decoded->data.begin(), decoded->data.end()), script);
    EXPECT_EQ(platform::readTextFile(root / "storage" / "lua" / "s.txt").value_or(""), script);
    EXPECT_EQ(climb->result["ok"], false);
    EXPECT_TRUE(platform::fileExists(root / "outside.txt")) << "nothing outside the storage folder is deleted";

    auto del = request("data/b.txt", &n);
    lw.deletefile(del);
    ASSERT_TRUE(pollUntil([&] { return n == 6; }));
    EXPECT_EQ(del->result["ok"], true);
    EXPECT_FALSE(platform::fileExists(root / "storage" / "data" / "b.txt"));

    // A damaged container is an error reply, not a crash.
    auto bad = request("junk", &n);
    // The three bytes travel in the request itself and are too few to be a container, so decoding
    // has to fail while the worker goes on to reply.
    bad->data = {1, 2, 3};
    lw.extractdecodeCC(bad);
    ASSERT_TRUE(pollUntil([&] { return n == 7; }));
    EXPECT_EQ(bad->result["ok"], false);
}
