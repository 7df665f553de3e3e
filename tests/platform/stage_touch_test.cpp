// Touch input on the stage: window to stage coordinates, target resolution,
// phases, multi-touch events; and the screen fitting rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace client::platform;

namespace {
// Keeps a copy of the touches, so a test can examine them after the dispatch is over.
struct Recorded {
    std::string who;
    std::vector<Touch> touches;
};

class StageTouch : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Stage::create();
        // The clock supplies touch timestamps and the time between taps, so the tests decide both.
        stage->setClock(&clock);
        // Window 2732 x 1536 letterboxing the 1366 x 768 stage at scale 2 with no bars.
        stage->setViewport({0, 0, 2732, 1536});
        left = Quad::create(100, 100);
        left->setName("left");
        right = Quad::create(100, 100);
        right->setName("right");
        // Leaves a gap from x 100 to 200 in which neither quad is hit.
        right->setX(200);
        panel = Sprite::create();
        panel->setName("panel");
        panel->addChild(left);
        panel->addChild(right);
        stage->addChild(panel);
        // The four share one log, so its order is the order in which they hear an event: the
        // target first, then its ancestors up to the stage.
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{left.get(), right.get(), panel.get(), stage.get()})
            o->addEventListener(EventType::Touch, [this, o](Event& e) {
                log.push_back({o->name(), static_cast<TouchEvent&>(e).touches()});
            });
    }
    std::vector<std::string> who() const {
        std::vector<std::string> w;
        for (auto& r : log) w.push_back(r.who);
        return w;
    }

    // Declared before the stage, which is given its address; members are destroyed in reverse
    // order, so the clock goes last.
    ManualClock clock;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Quad> left, right;
    std::shared_ptr<Sprite> panel;
    std::vector<Recorded> log;
};
} // namespace

TEST_F(StageTouch, TargetIsFixedAtBeginAndPhasesFollow) {
    stage->injectTouch(1, TouchPhase::Began, 100, 100); // stage (50, 50): on left
    ASSERT_EQ(who(), (std::vector<std::string>{"left", "panel", "stage"}));
    const Touch& t = log[0].touches.at(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.globalX, 50);
    EXPECT_FLOAT_EQ(t.globalY, 50);
    // A touch refers to its target weakly, so a recorded touch does not keep a removed object
    // alive.
    EXPECT_EQ(t.target.lock(), left);
    EXPECT_EQ(t.tapCount, 1);

    // Ends the life of what t refers to, so the next event is read through a new reference.
    log.clear();
    clock.advance(16);
    stage->injectTouch(1, TouchPhase::Moved, 500, 100); // stage (250, 50): over right, still left's touch
    ASSERT_EQ(who().front(), "left");
    const Touch& m = log[0].touches.at(0);
    EXPECT_EQ(m.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(m.previousGlobalX, 50);
    EXPECT_FLOAT_EQ(m.getMovement(nullptr).x, 200);
    // The same point in the coordinates of right, which starts at x 200: 250 - 200 = 50. Passing
    // null to getMovement above gives the movement in stage coordinates, 250 - 50 = 200.
    EXPECT_FLOAT_EQ(m.getLocation(right.get()).x, 50);
    EXPECT_EQ(m.timestamp, 16);

    log.clear();
    stage->injectTouch(1, TouchPhase::Ended, 500, 100);
    ASSERT_EQ(who().front(), "left");
    EXPECT_EQ(log[0].touches.at(0).phase, TouchPhase::Ended);
    EXPECT_EQ(stage->activeTouches(), 0u);
}

TEST_F(StageTouch, TwoFingersShareOneEventAndAncestorsHearItOnce) {
    stage->injectTouch(1, TouchPhase::Began, 100, 100);
    stage->injectTouch(2, TouchPhase::Began, 500, 100);
    log.clear();
    stage->injectTouches({{1, TouchPhase::Moved, 110, 100}, {2, TouchPhase::Moved, 510, 100}});
    // The event follows the path of left up to the stage first. The path of right shares panel and
    // stage, which have heard it already, so right alone is added at the end.
    EXPECT_EQ(who(), (std::vector<std::string>{"left", "panel", "stage", "right"}));
    // Wraps the recorded touches in an event again to use its queries. A null target matches every
    // touch, and a container matches those on its descendants.
    TouchEvent probe(log[0].touches, 0);
    EXPECT_EQ(probe.getTouches(nullptr, TouchPhase::Moved).size(), 2u);
    EXPECT_EQ(probe.getTouches(panel.get(), TouchPhase::Moved).size(), 2u);
    EXPECT_EQ(probe.getTouches(right.get()).size(), 1u);

    log.clear();
    // Only finger 2 is reported, yet the event also carries finger 1, which is still down.
    stage->injectTouch(2, TouchPhase::Ended, 510, 100);
    TouchEvent probe2(log.at(0).touches, 0);
    EXPECT_TRUE(probe2.getTouch(left.get(), TouchPhase::Stationary)) << "the finger that did not move is stationary";
    EXPECT_TRUE(probe2.getTouch(right.get(), TouchPhase::Ended));
    EXPECT_EQ(stage->activeTouches(), 1u);
}

TEST_F(StageTouch, ViewportOffsetsAndEmptyPlacesAndTapCounts) {
    // A 1600 x 900 window letterboxing 1366 x 768: bars left and right.
    Rectangle vp = Stage::fitViewport(1366, 768, 1600, 768);
    stage->setViewport(vp);
    // The heights match, so the scale is 1 and the spare width is split in two: (1600 - 1366) / 2
    // = 117.
    EXPECT_FLOAT_EQ(vp.x, 117);
    EXPECT_FLOAT_EQ(vp.width, 1366);
    Point p = stage->windowToStage({117 + 250, 50});
    EXPECT_FLOAT_EQ(p.x, 250);
    stage->injectTouch(1, TouchPhase::Began, 117 + 250, 50);
    EXPECT_EQ(who().front(), "right");
    stage->injectTouch(1, TouchPhase::Ended, 117 + 250, 50);
    clock.advance(100);
    // 100 ms later and 5 units away on each axis, which still counts as the same place.
    stage->injectTouch(1, TouchPhase::Began, 117 + 255, 55);
    EXPECT_EQ(log.back().touches.at(0).tapCount, 2) << "a quick second tap nearby";
    stage->injectTouch(1, TouchPhase::Ended, 117 + 255, 55);
    // The next touch comes later and also over 100 units away, so its tap count starts again at 1.
    clock.advance(400);
    log.clear();
    stage->injectTouch(1, TouchPhase::Began, 117 + 150, 50); // between the quads
    // The panel is missing because a sprite is hit only through its children, and none lies here.
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));
    EXPECT_EQ(log.back().touches.at(0).tapCount, 1);
    stage->injectTouch(1, TouchPhase::Ended, 117 + 150, 50);
    log.clear();
    stage->injectTouch(3, TouchPhase::Began, 10, 10); // on the bar: nothing hit
    EXPECT_TRUE(log.empty());
    stage->injectTouch(3, TouchPhase::Ended, 10, 10);
}

TEST_F(StageTouch, BrokenInputIsDroppedWithALogLine) {
    int warnings = 0;
    int sink = addLogSink([&](LogLevel l, std::string_view tag, std::string_view) {
        // Counts only warnings tagged input, so other log lines cannot disturb the number.
        if (l == LogLevel::Warn && tag == "input") ++warnings;
    });
    stage->injectTouch(7, TouchPhase::Moved, 100, 100); // no begin
    stage->injectTouch(7, TouchPhase::Ended, 100, 100);
    stage->injectTouch(8, TouchPhase::Began, 100, 100);
    stage->injectTouch(8, TouchPhase::Began, 100, 100); // twice
    stage->injectTouch(9, TouchPhase::Began, std::nanf(""), 0);
    // The sink refers to a local counter, so it is removed before the test ends.
    removeLogSink(sink);
    // The move and the end without a begin, the second begin of 8, and the coordinate that is not
    // a number; the first begin of 8 is valid.
    EXPECT_EQ(warnings, 4);
    EXPECT_EQ(who(), (std::vector<std::string>{"left", "panel", "stage"})) << "only the good begin was dispatched";
}

TEST_F(StageTouch, TargetRemovedDuringTouchAndHoverOut) {
    stage->injectTouch(1, TouchPhase::Began, 100, 100);
    left->removeFromParent();
    // Drops the last owner, as the parent let go of the quad above. The end of the touch must
    // still clear it from the active ones.
    left.reset(); // gone entirely
    log.clear();
    stage->injectTouch(1, TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(log.empty()) << "the end of a touch whose target is gone goes nowhere";
    EXPECT_EQ(stage->activeTouches(), 0u);

    stage->injectTouch(0, TouchPhase::Hover, 500, 100);
    EXPECT_EQ(who().front(), "right");
    log.clear();
    // Stage point (500, 500), where only the stage is hit. It hears the event first, and right is
    // told as well, although the touch no longer has it as target.
    stage->injectTouch(0, TouchPhase::Hover, 1000, 1000); // away from it
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].who, "stage");
    bool rightHeard = false;
    for (auto& r : log)
        if (r.who == "right") {
            rightHeard = true;
            TouchEvent probe(r.touches, 0);
            EXPECT_FALSE(probe.getTouch(right.get())) << "the old hover target learns the mouse left it";
        }
    EXPECT_TRUE(rightHeard);
}

TEST_F(StageTouch, KeysGoToTheStageAndMayBePrevented) {
    std::vector<uint32_t> downs;
    stage->addEventListener(EventType::KeyDown, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        downs.push_back(k.keyCode());
        if (k.keyCode() == Key::Back) k.preventDefault();
    });
    // The result says whether a handler prevented the default action, which happens for Back but
    // not for O.
    EXPECT_TRUE(stage->injectKey(true, Key::Back));
    EXPECT_FALSE(stage->injectKey(true, Key::O));
    // A key release raises no KeyDown, so the list below holds two entries.
    EXPECT_FALSE(stage->injectKey(false, Key::O));
    EXPECT_EQ(downs, (std::vector<uint32_t>{Key::Back, Key::O}));
}

TEST(StageFitting, DesignSizeFollowsTheScreenAspect) {
    // One side stays at its base of 1366 or 768 and the other grows. For 2340x1080 the width
    // becomes 768 * 2340 / 1080 = 1664; for 2560x1600 the height is 1366 * 1600 / 2560 = 853.75,
    // cut to 853. A zero width falls back to the base size.
    struct Case {
        float sw, sh, w, h;
    } cases[] = {
        {2340, 1080, 1664, 768}, {2048, 1536, 1366, 1024}, {2560, 1600, 1366, 853},
        {1920, 1080, 1366, 768}, {0, 1080, 1366, 768},
    };
    for (auto& c : cases) {
        Point p = Stage::fitDesignSize(c.sw, c.sh);
        EXPECT_EQ(p.x, c.w) << c.sw << "x" << c.sh;
        EXPECT_EQ(p.y, c.h) << c.sw << "x" << c.sh;
    }
    // Here the width decides: the scale is about 0.732, the height about 562, and the bars above
    // and below about 219 each.
    Rectangle vp = Stage::fitViewport(1366, 768, 1000, 1000);
    EXPECT_FLOAT_EQ(vp.width, 1000);
    EXPECT_NEAR(vp.y, (1000 - 768 * (1000.0f / 1366)) / 2, 1e-3);
    auto stage = Stage::create();
    stage->setViewport(vp);
    EXPECT_NEAR(stage->contentScaleFactor(), 1000.0f / 1366, 1e-6);
    // The two conversions undo each other up to float rounding, hence the tolerance.
    Point back = stage->stageToWindow(stage->windowToStage({300, 400}));
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 400, 1e-3);
}
