/*
 * Runs the platform's App from its command line to its exit code, headless and without a display
 * server's input. The option test calls the parser directly. The others build an Argv, start an
 * App, put objects or listeners on the stage of its runtime, and then let run() play the frames.
 * That order matters, because the stage is filled between start() and run(). Results are read back
 * from the exit code, the runtime's clock and the PNG and JSON files the run leaves in a scratch
 * folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "GfxFixture.h"
#include "platform/App.h"
#include "platform/Runtime.h"
#include "platform/Worker.h"
#include "platform/display/Quad.h"

using namespace client::platform;

namespace {

// argv for App::start; keeps its own copies of the texts.
struct Argv {
    // The strings are moved into args before the body runs, so the pointers taken here refer to
    // the member's own characters. They hold only while args stays unchanged, and a copied Argv
    // would still point into the one it was copied from. The first entry fills the program name's
    // place, so flags begin at index 1.
    explicit Argv(std::vector<std::string> a) : args(std::move(a)) {
        ptrs.push_back("apptest");
        for (const auto& s : args) ptrs.push_back(s.c_str());
    }
    int size() const { return int(ptrs.size()); }
    const char* const* data() const { return ptrs.data(); }
    std::vector<std::string> args;
    std::vector<const char*> ptrs;
};

} // namespace

TEST(BackendAppOptions, FlagsAndTheirErrors) {
    auto o = AppOptions::parse({"--headless", "--frames", "3", "--screenshot", "a.png", "--dump-tree", "t.json",
                                "--input", "in.txt", "--width", "640", "--height", "360", "extra"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 3);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->dumpTree, "t.json");
    EXPECT_EQ(o->input, "in.txt");
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_EQ(o->rest, std::vector<std::string>{"extra"});
    // With no --frames the count is -1, yet the same number given on the command line is refused
    // below.
    EXPECT_EQ(AppOptions::parse({})->frames, -1);

    struct Case {
        std::vector<std::string> args;
        const char* flag;
    };
    // The refused values cover a flag at the end with nothing after it, text, a negative count, a
    // zero size, digits with a tail ("12px") and an empty path. The message has to name the flag
    // at fault.
    for (const Case& c : {Case{{"--frames"}, "--frames"}, Case{{"--frames", "many"}, "--frames"},
                          Case{{"--frames", "-1"}, "--frames"}, Case{{"--width", "0"}, "--width"},
                          Case{{"--height", "12px"}, "--height"}, Case{{"--screenshot"}, "--screenshot"},
                          Case{{"--input", ""}, "--input"}}) {
        std::string error;
        EXPECT_FALSE(AppOptions::parse(c.args, &error)) << c.flag;
        EXPECT_NE(error.find(c.flag), std::string::npos) << error;
    }
}

TEST(BackendApp, HeadlessRunWritesScreenshotAndTreeAfterItsFrames) {
    auto dir = gfxfixture::scratchDir("backend_app_run");
    // scratchDir makes dir but not "out" below it, so the picture loads only if the run creates
    // that folder itself.
    auto shot = (dir / "out" / "shot.png").string(), tree = (dir / "tree.json").string();
    Argv argv({"--headless", "--frames", "3", "--screenshot", shot, "--dump-tree", tree, "--width", "64",
                        "--height", "32"});
    App app("apptest");
    ASSERT_TRUE(app.start(argv.size(), argv.data()));
    Runtime& rt = app.runtime();
    ASSERT_TRUE(rt.manualClock()) << "headless runs on the manual clock";
    // Stage and viewport match the frame, so one stage unit is one pixel and the pixel read below
    // lies inside the quad.
    rt.stage().setStageSize(64, 32);
    rt.stage().setViewport({0, 0, 64, 32});
    auto quad = Quad::create(64, 32, 0xFF00FF00);
    quad->setName("green");
    rt.stage().addChild(quad);
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(rt.frameCount(), 3u);
    EXPECT_EQ(rt.nowMs(), 50) << "three frames of 1000/60 ms";

    SDL_Surface* png = gfxfixture::loadArgb(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, 64);
    EXPECT_EQ(gfxfixture::pixelOf(png, 10, 10) & 0xFFFFFF, 0x00FF00u);
    SDL_FreeSurface(png);
    auto dump = nlohmann::json::parse(gfxfixture::readAll(tree));
    EXPECT_EQ(dump["children"][0]["name"], "green");
}

TEST(BackendApp, WithoutFramesTheHeadlessRunLastsAsLongAsTheInputScript) {
    auto dir = gfxfixture::scratchDir("backend_app_input");
    auto script = dir / "input.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before start() is given its path.
    std::ofstream(script) << "tap 5 5\nwait 200\n";
    Argv argv({"--headless", "--input", script.string(), "--width", "32", "--height", "32"});
    App app("apptest");
    ASSERT_TRUE(app.start(argv.size(), argv.data()));
    int taps = 0;
    app.runtime().stage().addEventListener(EventType::Touch, [&](Event&) { ++taps; });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(taps, 2) << "press and letting go";
    // The tap lets go 16 ms after its press and the wait adds 200, which makes 216. The 40 ms on
    // top leave room for a little over two frames.
    EXPECT_GE(app.runtime().nowMs(), 216);
    EXPECT_LT(app.runtime().nowMs(), 216 + 40);
}

// "shot" lines picture the frame as it stands at their time, so one run of a
// long walk leaves a picture of each step; a file that cannot be written is
// logged and the walk goes on.
TEST(BackendApp, ShotLinesWriteTheFrameOfTheirTime) {
    auto dir = gfxfixture::scratchDir("backend_app_shots");
    auto script = dir / "input.txt";
    // The middle shot cannot be written because red.png is by then a file, not a folder. The first
    // shot comes before the tap and the last 100 ms after it, so they show the quad red and then
    // green.
    std::ofstream(script) << "wait 50\nshot " << (dir / "red.png").string() << "\ntap 5 5\nwait 100\n"
                          << "shot " << (dir / "red.png" / "x.png").string() << "\nshot " << (dir / "green.png").string() << "\nwait 50\n";
    Argv argv({"--headless", "--input", script.string(), "--width", "32", "--height", "32"});
    App app("apptest");
    ASSERT_TRUE(app.start(argv.size(), argv.data()));
    Runtime& rt = app.runtime();
    rt.stage().setStageSize(32, 32);
    rt.stage().setViewport({0, 0, 32, 32});
    auto quad = Quad::create(32, 32, 0xFFFF0000);
    rt.stage().addChild(quad);
    rt.stage().addEventListener(EventType::Touch, [&](Event&) { quad->setColor(0xFF00FF00); });
    EXPECT_EQ(app.run(), 0);
    for (auto [name, rgb] : {std::pair{"red.png", 0xFF0000u}, std::pair{"green.png", 0x00FF00u}}) {
        SDL_Surface* png = gfxfixture::loadArgb((dir / name).string());
        ASSERT_TRUE(png) << name;
        EXPECT_EQ(gfxfixture::pixelOf(png, 10, 10) & 0xFFFFFF, rgb) << name;
        SDL_FreeSurface(png);
    }
}

// A road that stops at a step ends the run at once with its own exit code,
// and the screenshot shows that moment.
TEST(BackendApp, AFailedInputScriptEndsTheRunWithItsCodeAndTheScreenshotOfThatMoment) {
    auto dir = gfxfixture::scratchDir("backend_app_failed");
    auto script = dir / "input.txt";
    // Nothing on the stage is called "gone", so the until gives up about 300 ms after the wait of
    // 100, and the last wait is never reached.
    std::ofstream(script) << "wait 100\nuntil gone 300\nwait 60000\n";
    auto shot = (dir / "stopped.png").string();
    Argv argv({"--headless", "--input", script.string(), "--screenshot", shot, "--width", "32", "--height", "32"});
    App app("apptest");
    ASSERT_TRUE(app.start(argv.size(), argv.data()));
    Runtime& rt = app.runtime();
    rt.stage().setStageSize(32, 32);
    rt.stage().setViewport({0, 0, 32, 32});
    rt.stage().addChild(Quad::create(32, 32, 0xFF0000FF));
    EXPECT_EQ(app.run(), App::kInputFailed);
    EXPECT_GE(rt.nowMs(), 100 + 300);
    EXPECT_LT(rt.nowMs(), 100 + 300 + 40) << "not a minute later";
    SDL_Surface* png = gfxfixture::loadArgb(shot);
    ASSERT_TRUE(png);
    EXPECT_EQ(gfxfixture::pixelOf(png, 5, 5) & 0xFFFFFF, 0x0000FFu);
    SDL_FreeSurface(png);
}

// While a worker works, the executable's headless frames last their real
// time and the clock moves with it, so the answer comes after the time it
// really took; a test's manual clock instead waits for the answer between two
// frames and sees it in the next.
TEST(BackendApp, TheHeadlessClockFollowsOutsideWorkUnlessTheRunIsManual) {
    // Registered once, ahead of the loop, since both runs start the worker by this name.
    registerWorker("apptest.slow", [](WorkerContext& ctx) {
        WorkerMessage m;
        while (ctx.receive(m)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ctx.send({nlohmann::json{{"done", true}}, {}});
        }
    });
    for (auto kind : {App::HeadlessClock::Manual, App::HeadlessClock::FollowsOutside}) {
        // The 1000 frames are only an upper limit, as the answer's requestQuit ends the run
        // sooner.
        Argv argv({"--headless", "--frames", "1000", "--width", "32", "--height", "32"});
        App app("apptest", kind);
        ASSERT_TRUE(app.start(argv.size(), argv.data()));
        Runtime& rt = app.runtime();
        auto worker = Worker::start("apptest.slow");
        ASSERT_TRUE(worker);
        // Stays -1 if no answer arrives, which fails either expectation below.
        int64_t answeredAt = -1;
        worker->onMessage = [&](WorkerMessage&) {
            answeredAt = rt.nowMs();
            rt.requestQuit();
        };
        worker->post({nlohmann::json{{"go", 1}}, {}});
        EXPECT_EQ(app.run(), 0);
        // One frame of 1000/60 ms is 16.67, read as 16 in whole milliseconds. The other clock gets
        // just a lower bound, because a busy machine may take longer than the 300 ms sleep.
        if (kind == App::HeadlessClock::Manual) EXPECT_EQ(answeredAt, 16) << "the first frame";
        else EXPECT_GE(answeredAt, 300) << "not before the work took its time";
        // answeredAt is declared after worker and would be destroyed before it, so the worker is
        // let go while the variable its callback writes to still exists.
        worker.reset();
    }
}

TEST(BackendApp, BadArgumentsStopTheStart) {
    // Only the first list spells out its type; the loop's element type is deduced from it and the
    // other two convert. The last argument is the bad one in each, so args.back() labels a
    // failure.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--frames", "x"},
                                                 {"--headless", "--input", "/nonexistent/script.txt"},
                                                 {"--headless", "--settings", "/nonexistent/settings.json"}}) {
        Argv argv(args);
        App app("apptest");
        EXPECT_FALSE(app.start(argv.size(), argv.data())) << args.back();
        EXPECT_EQ(app.run(), 2) << "run after a failed start does nothing";
    }
}
