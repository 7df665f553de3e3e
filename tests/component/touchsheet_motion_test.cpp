// The touch sheet's motion on its own: drag rules, speed from the last
// samples with its cap, coasting in closed form, return into place.
#include <gtest/gtest.h>

#include "component/TouchSheetMotion.h"

namespace client {
namespace {

using platform::Point;
using M = TouchSheetMotion;

// One row for the drag rule: the input of a single dragStep call and the position it must return.
// The expected point is the content's new position, not the distance moved: at y 20, a drag of 10
// at half speed gives 25.
struct DragCase {
    const char* what;
    // The rows use 1 for a sheet that scrolls sideways, 2 for one that scrolls up and down, and 0
    // for free movement on both axes.
    int style;
    bool cross;
    Point pos;
    // The order is content width, content height, sheet width, sheet height.
    M::Extent extent;
    float dx, dy;
    Point expected;
};

class DragRules : public ::testing::TestWithParam<DragCase> {};

// dragStep is static and gets everything it needs as arguments, so the rows do not depend on each
// other or on a motion in progress.
TEST_P(DragRules, MovesByTheStyleAndCrossingRule) {
    const DragCase& c = GetParam();
    const Point got = M::dragStep(c.style, c.cross, c.pos, c.extent, c.dx, c.dy);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
}

// Content 500 high in a sheet 200 high is in place for y from 200 - 500 = -300 up to 0.
const M::Extent kTall{100, 500, 100, 200};   // content taller than the sheet
const M::Extent kShort{100, 100, 100, 200};  // content shorter
const M::Extent kSame{100, 200, 100, 200};   // exactly as tall: not taller
// By the same sum, the wide content is in place for x from -300 to 0, while the narrow one fits
// inside its sheet for x from 0 to 100.
const M::Extent kWide{500, 100, 200, 100};
const M::Extent kNarrow{100, 100, 200, 100};

// The two axes do not mirror each other, so they should not be folded into one rule. With crossing
// off, tall content in place moves at half speed (-50 and 10 give -45), while wide content in
// place moves at full speed (-100 and 10 give -90).
INSTANTIATE_TEST_SUITE_P(
    TouchSheet, DragRules,
    ::testing::Values(
        DragCase{"tall, in place, crossing on: full speed", 2, true, {0, -50}, kTall, 0, 10, {0, -40}},
        DragCase{"tall, pulled past the top, crossing on: half speed", 2, true, {0, 20}, kTall, 0, 10, {0, 25}},
        DragCase{"tall at the top, crossing off, downward: ignored", 2, false, {0, 0}, kTall, 0, 10, {0, 0}},
        DragCase{"tall in place, crossing off, upward: half speed", 2, false, {0, -50}, kTall, 0, -10, {0, -55}},
        DragCase{"tall in place, crossing off, downward: half speed", 2, false, {0, -50}, kTall, 0, 10, {0, -45}},
        DragCase{"tall out of place, crossing off: no movement", 2, false, {0, 30}, kTall, 0, -10, {0, 30}},
        DragCase{"short in place, crossing on: full speed", 2, true, {0, 0}, kShort, 0, 30, {0, 30}},
        DragCase{"short out of place, crossing on: half speed", 2, true, {0, -10}, kShort, 0, -10, {0, -15}},
        DragCase{"short, far above, crossing off, upward: held", 2, false, {0, -70}, kShort, 0, -10, {0, -70}},
        DragCase{"same height counts as short: pulled down at full speed", 2, true, {0, 0}, kSame, 0, 10, {0, 10}},
        DragCase{"style 2 ignores dx", 2, true, {0, 0}, kTall, 25, 0, {0, 0}},
        DragCase{"wide at the left edge, crossing off, rightward: ignored", 1, false, {0, 0}, kWide, 10, 0, {0, 0}},
        DragCase{"wide at the right edge, crossing off, leftward: ignored", 1, false, {-300, 0}, kWide, -10, 0, {-300, 0}},
        DragCase{"wide in place, crossing off: full speed", 1, false, {-100, 0}, kWide, 10, 0, {-90, 0}},
        DragCase{"wide out of place, crossing on: half speed", 1, true, {20, 0}, kWide, 10, 0, {25, 0}},
        DragCase{"narrow out of place: half speed either way", 1, false, {-10, 0}, kNarrow, -10, 0, {-15, 0}},
        DragCase{"free style follows the finger on both axes", 0, false, {5, 5}, kShort, 7, -3, {12, 2}}));

TEST(TouchSheetMotion, TapWithoutMovementStartsNothing) {
    M m;
    // No sample was taken, so release has no motion to start and says so by returning false.
    EXPECT_FALSE(m.release({0, 0}, 1000));
    EXPECT_EQ(m.m_fSpeedY, 0);
}

// Coasts from release time `t0` until step() reports the end; returns the
// final position and the time it stopped.
std::pair<Point, int64_t> coast(M& m, int style, Point pos, const M::Extent& e, int64_t t0, int frameMs = 16) {
    int64_t now = t0;
    // The limit of 5000 ms keeps a motion that never ends from hanging the test; the longest coast
    // here takes about 800 ms.
    while (now - t0 < 5000) {
        now += frameMs;
        if (!m.step(style, pos, e, now)) break;
    }
    // step changes pos in place, so this is the position after the ending step, with the time of
    // that step.
    return {pos, now};
}

TEST(TouchSheetMotion, SpeedComesFromTheLastSamplesAndCoastsInClosedForm) {
    M m;
    // Seven samples: only the last five count, 100 pixels from first to last.
    for (float y : {-900.f, -800.f, -100.f, -125.f, -150.f, -175.f, -200.f}) m.addSample({0, y});
    // The first two samples lie far away on purpose: had they been kept, the distance would be 700
    // instead of 100 and the speed would come out wrong.
    ASSERT_EQ(m.samples().size(), 5u);
    ASSERT_TRUE(m.release({0, -200}, 1000));
    // The divisor counts the five samples, not the four gaps between them. The speed itself
    // carries no sign; the direction is kept apart in m_nDirX and m_nDirY.
    EXPECT_FLOAT_EQ(m.m_fSpeedY, 1.0f); // 100 / (5 * 20)
    EXPECT_EQ(m.m_nDirY, -1);
    EXPECT_EQ(m.m_nDirX, 0);
    // With content this tall the lower limit is 200 - 10000 = -9800, so the coast ends by slowing
    // down and not at an edge.
    const M::Extent huge{100, 10000, 100, 200};
    auto [pos, stoppedAt] = coast(m, 2, {0, -200}, huge, 1000, 10);
    // The speed falls to zero after 1 / (2 * 0.0025) = 200 ms, which is a whole number of 10 ms
    // frames, so the time can be compared exactly.
    EXPECT_EQ(stoppedAt - 1000, 200);
    EXPECT_NEAR(pos.y, -300, 0.01); // 1 * 200 - 0.0025 * 200^2 = 100 further
    EXPECT_TRUE(m.samples().empty());
}

TEST(TouchSheetMotion, FlickSpeedIsCappedAtFourPixelsPerMillisecond) {
    M m;
    m.addSample({0, 0});
    m.addSample({0, -2000});
    ASSERT_TRUE(m.release({0, -2000}, 0));
    EXPECT_FLOAT_EQ(m.m_fSpeedY, 4.0f);
    const M::Extent huge{100, 100000, 100, 200};
    auto [pos, stoppedAt] = coast(m, 2, {0, -2000}, huge, 0, 16);
    // From 4 pixels per ms the speed reaches zero after 4 / 0.005 = 800 ms. The end is noticed on
    // a frame, so up to one frame of 16 ms is allowed on top. The way covered is 4 * 800 - 0.0025
    // * 800^2 = 1600.
    EXPECT_GE(stoppedAt, 800);
    EXPECT_LT(stoppedAt, 816);
    EXPECT_NEAR(pos.y, -2000 - 1600, 0.5);
}

TEST(TouchSheetMotion, DroppedFramesDoNotChangeThePath) {
    M a, b;
    for (M* m : {&a, &b}) {
        m->addSample({0, 0});
        m->addSample({0, -40});
        m->release({0, -40}, 0);
    }
    const M::Extent huge{100, 100000, 100, 200};
    Point pa{0, -40}, pb{0, -40};
    // One motion takes six steps and the other a single step to the same time. They agree only if
    // the position is worked out from the time since release and not added up frame by frame.
    for (int t = 10; t <= 60; t += 10) a.step(2, pa, huge, t);
    b.step(2, pb, huge, 60);
    EXPECT_FLOAT_EQ(pa.y, pb.y);
}

// One row for the return into place. stepPerFrame is a size without sign, and frames counts the
// moving frames up to and including the one that ends the motion.
struct ReturnCase {
    const char* what;
    int style;
    Point start;
    M::Extent extent;
    float stepPerFrame;
    int frames;
    Point end;
};

class SpringBack : public ::testing::TestWithParam<ReturnCase> {};

// Release without speed: the first frame finds the content out of place and
// starts the return, which then moves by a fixed step each frame.
TEST_P(SpringBack, ReturnsInTheFixedNumberOfFrames) {
    const ReturnCase& c = GetParam();
    M m;
    // A single sample gives no distance and so no speed, but it is enough for release to start the
    // motion, unlike no sample at all.
    m.addSample(c.start);
    ASSERT_TRUE(m.release(c.start, 0));
    Point pos = c.start;
    int64_t now = 16;
    ASSERT_TRUE(m.step(c.style, pos, c.extent, now)) << c.what;
    ASSERT_TRUE(m.boAutoback) << c.what;
    EXPECT_EQ(pos, c.start) << "the check frame does not move";
    // The sign of nAutobackSpeed depends on the side the content comes from, so only its size is
    // compared.
    EXPECT_FLOAT_EQ(std::fabs(m.nAutobackSpeed), c.stepPerFrame) << c.what;
    int frames = 0;
    Point before = pos;
    bool running = true;
    while (running && frames < 100) {
        now += 16;
        running = m.step(c.style, pos, c.extent, now);
        ++frames;
        // The last frame is left out of the step check; where it lands is checked against the
        // row's end point below.
        if (running) {
            const float moved = std::fabs(pos.x - before.x) + std::fabs(pos.y - before.y);
            EXPECT_NEAR(moved, c.stepPerFrame, 1e-3) << c.what << " frame " << frames;
        }
        before = pos;
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_NEAR(pos.x, c.end.x, 1e-4) << c.what;
    EXPECT_NEAR(pos.y, c.end.y, 1e-4) << c.what;
    EXPECT_FALSE(m.boAutoback);
}

// The step is the distance to the nearest allowed place divided by a fixed number of frames: 15
// for content larger than the sheet, 5 for smaller. Tall content at -345 has 45 to go to its limit
// of -300, so it moves 45 / 15 = 3 a frame; short content at 40 moves 40 / 5 = 8.
INSTANTIATE_TEST_SUITE_P(
    TouchSheet, SpringBack,
    ::testing::Values(
        ReturnCase{"tall, pulled 30 below the top", 2, {0, 30}, kTall, 2, 15, {0, 0}},
        ReturnCase{"tall, pushed 45 above the bottom", 2, {0, -345}, kTall, 3, 15, {0, -300}},
        ReturnCase{"short, left at 40", 2, {0, 40}, kShort, 8, 5, {0, 0}},
        ReturnCase{"short, pushed 20 above the top", 2, {0, -20}, kShort, 4, 5, {0, 0}},
        ReturnCase{"narrow, pushed 20 past the left", 1, {-20, 0}, kNarrow, 4, 5, {0, 0}},
        ReturnCase{"wide, pulled 60 past the left", 1, {60, 0}, kWide, 4, 15, {0, 0}}));

// Narrow content at 50 lies between 0 and 100 and stays there, while short content left at 40 is
// brought back to the top. The sideways case therefore needs its own rule.
TEST(TouchSheetMotion, NarrowContentMayRestAnywhereInside) {
    M m;
    m.addSample({50, 0});
    m.release({50, 0}, 0);
    Point pos{50, 0};
    EXPECT_FALSE(m.step(1, pos, kNarrow, 16)); // no row applies, no speed: the motion ends
    EXPECT_FALSE(m.boAutoback);
    EXPECT_EQ(pos.x, 50);
}

} // namespace
} // namespace client
