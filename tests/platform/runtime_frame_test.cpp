// The frame loop: its order, enter-frame order, movie clips and tweens on a
// manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Poll.h"
#include "platform/Runtime.h"
#include "platform/display/EnterFrameEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

using namespace client::platform;

namespace {
// Runtime is one shared instance, so it is reset on both sides of each test. Otherwise listeners,
// stage children and clock time would carry over, and checks such as a frame count of 1 would
// depend on the order of the tests.
class RuntimeFrame : public ::testing::Test {
protected:
    void SetUp() override { Runtime::reset(); }
    void TearDown() override { Runtime::reset(); }
};

struct RecordingRenderer : Renderer {
    // Borrowed, not owned: the vector must still exist whenever a frame is drawn.
    std::vector<std::string>* log;
    explicit RecordingRenderer(std::vector<std::string>* l) : log(l) {}
    void render(Stage&) override { log->push_back("render"); }
};

std::vector<std::shared_ptr<Texture>> frames(int n) {
    std::vector<std::shared_ptr<Texture>> v;
    // Each texture gets its own width and colour, so no two frames are alike.
    for (int i = 0; i < n; ++i) v.push_back(Texture::solid(4 + i, 4, 0xFF000000u | static_cast<uint32_t>(i)));
    return v;
}
} // namespace

TEST_F(RuntimeFrame, StepsRunInOrder) {
    Runtime& rt = Runtime::get();
    std::vector<std::string> log;
    int poll = PollRegistry::add([&] { log.push_back("poll"); });
    rt.nativeFrameHandler = [&] { log.push_back("native"); };
    // A delay of zero makes the timer due in the very first frame.
    rt.timers().after(0, [&] { log.push_back("timer"); });
    auto s = Sprite::create();
    s->addEventListener(EventType::EnterFrame, [&](Event&) { log.push_back("enterFrame"); });
    rt.stage().addChild(s);
    rt.setRenderer(std::make_shared<RecordingRenderer>(&log));
    rt.runFrames(1, 16);
    // The callback refers to the local log and is registered outside the Runtime object, so it is
    // taken out by its id before the test ends.
    PollRegistry::remove(poll);
    EXPECT_EQ(log, (std::vector<std::string>{"poll", "native", "timer", "enterFrame", "render"}));
    EXPECT_EQ(rt.frameBeginMs(), 16);
    EXPECT_EQ(rt.frameCount(), 1u);
}

TEST_F(RuntimeFrame, DrawGateSkipsOnlyTheDrawing) {
    Runtime& rt = Runtime::get();
    std::vector<std::string> log;
    rt.nativeFrameHandler = [&] { log.push_back("native"); };
    rt.setRenderer(std::make_shared<RecordingRenderer>(&log));
    bool draw = false;
    // Asked again on each frame, so changing draw between frames takes effect at once; the native
    // handler runs either way.
    rt.drawGate = [&] { return draw; };
    rt.runFrames(1, 16);
    draw = true;
    rt.runFrames(1, 16);
    EXPECT_EQ(log, (std::vector<std::string>{"native", "native", "render"}));
}

TEST_F(RuntimeFrame, EnterFrameInTreeOrderWithChangesDuringThePass) {
    Runtime& rt = Runtime::get();
    Stage& stage = rt.stage();
    // The expected order is parent before child, then siblings by index: a, a1, b, c.
    auto a = Sprite::create(), a1 = Sprite::create(), b = Sprite::create(), c = Sprite::create();
    a->addChild(a1);
    stage.addChild(a);
    stage.addChild(b);
    stage.addChild(c);
    std::string order;
    std::vector<int64_t> passed;
    auto late = Sprite::create();
    late->addEventListener(EventType::EnterFrame, [&](Event&) { order += "L"; });
    a->addEventListener(EventType::EnterFrame, [&](Event& e) {
        order += "a";
        passed.push_back(static_cast<EnterFrameEvent&>(e).passedTime());
    });
    a1->addEventListener(EventType::EnterFrame, [&](Event&) {
        order += "1";
        // In the second frame late is already on the stage and c already off it, so repeating both
        // calls changes nothing and late still runs once, after b.
        stage.addChild(late); // waits for the next frame
        c->removeFromParent(); // skipped in this one
    });
    b->addEventListener(EventType::EnterFrame, [&](Event&) { order += "b"; });
    c->addEventListener(EventType::EnterFrame, [&](Event&) { order += "c"; });
    rt.runFrame();
    rt.runFrames(1, 20);
    // One literal per frame: c is missing from the first although it was on the stage when the
    // pass began.
    EXPECT_EQ(order, "a1b" "a1bL");
    EXPECT_EQ(passed, (std::vector<int64_t>{0, 20}));

    // Off the stage nothing gets the frame.
    order.clear();
    // Takes a1 along, since it is a child of a, which leaves b and late.
    a->removeFromParent();
    rt.runFrames(1, 20);
    EXPECT_EQ(order, "bL");
}

TEST_F(RuntimeFrame, MovieClipFramesFollowTheClock) {
    Runtime& rt = Runtime::get();
    auto clip = MovieClip::create(frames(4), 10); // 100 ms a frame
    rt.stage().addChild(clip);
    int completes = 0;
    clip->addEventListener(EventType::Complete, [&](Event&) { ++completes; });
    rt.runFrame(); // first frame: no time passes
    std::vector<int> seen;
    // Nine steps make 450 ms. Frame 1 begins at 100 ms, and at 400 ms the four frames are over, so
    // the clip wraps to 0 and completes once.
    for (int i = 0; i < 9; ++i) {
        rt.runFrames(1, 50);
        seen.push_back(clip->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0}));
    EXPECT_EQ(completes, 1) << "a looping clip completes at the end of every pass";
    EXPECT_EQ(clip->texture(), clip->texture());

    clip->setLoop(false);
    // Frames 2 and 3 last 200 ms together, so the 250 ms step runs past the end; without looping
    // the clip stops on frame 3 and completes a single time.
    clip->setCurrentFrame(2);
    rt.runFrames(1, 250); // past the end in one step
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_TRUE(clip->isComplete());
    EXPECT_EQ(completes, 2);
    rt.runFrames(3, 100);
    EXPECT_EQ(completes, 2) << "a finished clip stays on its last frame";
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0) << "playing a finished clip starts it again";

    clip->pause();
    rt.runFrames(5, 100);
    EXPECT_EQ(clip->currentFrame(), 0);
    // Set playing again first, so that being off the stage is the only thing left that can hold
    // the clip still.
    clip->play();
    clip->removeFromParent();
    rt.runFrames(5, 100);
    EXPECT_EQ(clip->currentFrame(), 0) << "off the stage the clip does not move on";

    auto broken = MovieClip::create(frames(2), 0); // no division by zero
    // A frame's length comes from dividing by the rate, so a negative value must not be kept
    // either.
    broken->setFps(-5);
    EXPECT_GT(broken->fps(), 0);
    rt.stage().addChild(broken);
    rt.runFrames(2, 100);
    EXPECT_GE(broken->currentFrame(), 0);
}

TEST_F(RuntimeFrame, MoveToArrivesExactlyAndTheLatestCallWins) {
    Runtime& rt = Runtime::get();
    auto s = Sprite::create();
    rt.stage().addChild(s);
    int done = 0, events = 0;
    s->addEventListener(EventType::MoveComplete, [&](Event& e) {
        EXPECT_EQ(e.target(), s.get());
        ++events;
    });
    rt.runFrame(); // the first frame passes no time
    // The tween is linear: 100 of 250 ms brings x to 40. The next call replaces it, so this
    // callback must not run, and no MoveComplete is raised for it.
    s->moveTo(100, 0, 250, [&] { ADD_FAILURE() << "a replaced tween completes nothing"; });
    rt.runFrames(1, 100);
    EXPECT_NEAR(s->x(), 40, 1e-3);
    // Starts from where the sprite is now, x 40. After 100 of 150 ms it is still moving; the next
    // frame overshoots the time, yet the sprite lands exactly on the target, which is why the
    // checks below compare without tolerance.
    s->moveTo(-30, 10, 150, [&] { ++done; });
    rt.runFrames(1, 100);
    EXPECT_TRUE(s->moving());
    rt.runFrames(1, 100);
    EXPECT_EQ(s->x(), -30);
    EXPECT_EQ(s->y(), 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(events, 1);
    s->moveTo(5, 5); // the default duration
    // Thirty frames make 480 ms, so the default duration has to fit within that.
    rt.runFrames(30, 16);
    EXPECT_EQ(s->x(), 5);
    EXPECT_EQ(events, 2);
}

TEST_F(RuntimeFrame, DeviceEventsAndServices) {
    Runtime& rt = Runtime::get();
    std::vector<std::string> got;
    rt.addEventListener(EventType::NetworkChange, [&](Event& e) { got.push_back(*e.dataAs<std::string>()); });
    rt.addEventListener(EventType::Deactivate, [&](Event&) { got.push_back("deactivate"); });
    rt.addEventListener(EventType::Activate, [&](Event&) { got.push_back("activate"); });
    rt.reportNetworkType("WWAN");
    // A repeated network report is dispatched again, whereas the second deactivate below is silent
    // because the runtime is already inactive.
    rt.reportNetworkType("WWAN");
    rt.deactivate();
    rt.deactivate();
    rt.activate();
    EXPECT_EQ(got, (std::vector<std::string>{"WWAN", "WWAN", "deactivate", "activate"}));
    EXPECT_EQ(rt.networkType(), "WWAN");

    struct Gadget {
        int value = 7;
    };
    // Services are looked up by their type, and a type that was not set gives null.
    EXPECT_EQ(rt.service<Gadget>(), nullptr);
    rt.setService(std::make_shared<Gadget>());
    EXPECT_EQ(rt.service<Gadget>()->value, 7);
    // The check below asks get() again instead of relying on rt, which was obtained before the
    // reset.
    Runtime::reset();
    EXPECT_EQ(Runtime::get().service<Gadget>(), nullptr) << "reset starts clean";
}

// The frame pass keeps its own list of what animates: it must follow
// listeners, tweens and clips starting and stopping, subtrees joining and
// leaving the stage, and children changing places, in tree order.
TEST_F(RuntimeFrame, TheAnimatedListFollowsChangesInTreeOrder) {
    Runtime& rt = Runtime::get();
    Stage& stage = rt.stage();
    std::string order;
    // The letter is captured by value because the handler outlives this call; the returned id is
    // what removal needs later.
    auto listen = [&](const std::shared_ptr<DisplayObject>& o, char c) {
        return o->addEventListener(EventType::EnterFrame, [&order, c](Event&) { order += c; });
    };
    auto a = Sprite::create(), b = Sprite::create(), x = Sprite::create();
    for (int i = 0; i < 50; ++i) a->addChild(Sprite::create()); // still ones around the listener
    a->addChild(x);
    stage.addChild(a);
    stage.addChild(b);
    const auto xId = listen(x, 'x');
    listen(b, 'b');
    // Gives the letters of a single frame, as the order is cleared first.
    auto frame = [&] {
        order.clear();
        rt.runFrames(1, 10);
        return order;
    };
    EXPECT_EQ(frame(), "xb");
    // Moves b in front of a, and so in front of everything inside a.
    stage.setChildIndex(b.get(), 0);
    EXPECT_EQ(frame(), "bx") << "a change of places is followed";
    // Puts x before all its siblings and treats the rest as equal. The second condition keeps x
    // from sorting before itself, which a strict ordering forbids. No other child of a listens, so
    // the frame order stays the same.
    a->sortChildren([&](const DisplayObject& l, const DisplayObject& r) { return &l == x.get() && &r != x.get(); });
    EXPECT_EQ(a->getChildIndex(x.get()), 0);
    EXPECT_EQ(frame(), "bx");
    x->removeEventListener(EventType::EnterFrame, xId);
    EXPECT_EQ(frame(), "b");

    // A tween on a still child animates it, and it leaves the list when it arrives.
    auto still = a->getChildAt(10);
    // Halfway after one 10 ms frame, arrived after two; the third frame must leave it at 10.
    still->moveTo(10, 0, 20);
    rt.runFrames(1, 10);
    EXPECT_NEAR(still->x(), 5, 1e-3);
    rt.runFrames(2, 10);
    EXPECT_EQ(still->x(), 10);
    EXPECT_FALSE(still->moving());

    // A subtree that joins with a listener inside is reached; one that leaves is not.
    auto group = Sprite::create(), inner = Sprite::create();
    group->addChild(inner);
    // The listener is added while the group is off the stage, so it has to be found when the group
    // joins.
    listen(inner, 'i');
    EXPECT_EQ(frame(), "b");
    a->addChild(group);
    EXPECT_EQ(frame(), "bi");
    group->removeFromParent();
    EXPECT_EQ(frame(), "b");
    stage.addChild(group);
    // The listener is still attached and the group is on the stage, so disposal alone must keep
    // inner out of the pass.
    inner->dispose();
    EXPECT_EQ(frame(), "b") << "a disposed object gets no frames";

    // A paused clip is not advanced; played again, it is.
    auto clip = MovieClip::create(frames(3), 10);
    stage.addChild(clip);
    clip->pause();
    rt.runFrames(2, 100);
    EXPECT_EQ(clip->currentFrame(), 0);
    // The 200 ms spent paused are not made up: the next 100 ms move the clip by one frame, to 1.
    clip->play();
    rt.runFrames(1, 100);
    EXPECT_EQ(clip->currentFrame(), 1);
}
