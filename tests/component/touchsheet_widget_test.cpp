// The touch sheet on the stage: dragging through the content, coasting on
// the frames after a flick, springing back, the clip and the content cap.
#include "KitFixture.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "platform/display/Quad.h"

namespace kit {
namespace {

// A sheet of 100 x 200 sits at the stage origin, so stage and sheet coordinates are the same in
// these tests. Children given to the sheet land in its inner content, and scrolling shows as that
// content's y, which cy() reads. Samples are taken on frames and not on touch moves, so a test
// that needs a motion after release must run a frame between the move and the end of the touch.
class TouchSheetTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        sheet = std::make_shared<VzTouchSheet>();
        sheet->setSize(100, 200);
        uiRoot->addChild(sheet);
    }
    std::shared_ptr<VzPanel> addContent(float w, float h) {
        auto p = std::make_shared<VzPanel>();
        p->setSize(w, h);
        sheet->addChild(p);
        return p;
    }
    float cy() const { return sheet->getContents()->y(); }

    std::shared_ptr<VzTouchSheet> sheet;
};

TEST_F(TouchSheetTest, ChildrenGoIntoTheClippedContent) {
    auto p = addContent(100, 500);
    EXPECT_EQ(p->parent(), sheet->getContents().get());
    EXPECT_EQ(sheet->getContentNumChild(), 1);
    ASSERT_TRUE(sheet->clipRect());
    EXPECT_EQ(*sheet->clipRect(), (platform::Rectangle{0, 0, 100, 200}));
    // The clip has to follow a later change of size; otherwise the point at y 160 would still be
    // inside the old height of 200.
    sheet->setHeight(150);
    EXPECT_EQ(sheet->clipRect()->height, 150);
    EXPECT_EQ(sheet->hitTest({50, 160}), nullptr) << "outside the clip nothing is hit";
    // The quad gives the panel something to hit, so the hit can now land inside it.
    p->addSuperChild(platform::Quad::create(100, 500));
    platform::DisplayObject* hit = sheet->hitTest({50, 100});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isInside(p.get()));
}

TEST_F(TouchSheetTest, EmptyPartOfTheSheetStillScrolls) {
    addContent(40, 500); // leaves x 40..100 empty
    // x 80 lies right of the 40 wide panel, so the content itself has to answer the hit; without
    // that a drag begun there would not scroll.
    EXPECT_EQ(sheet->hitTest({80, 10}), sheet->getContents().get());
    touch(TouchPhase::Began, 80, 100);
    touch(TouchPhase::Moved, 80, 60);
    EXPECT_EQ(cy(), -40);
}

TEST_F(TouchSheetTest, FlickCoastsOnTheClockAndStops) {
    // Content 5000 high can go up to y -4800, so neither the drag nor the coast comes near the
    // edge.
    addContent(100, 5000);
    touch(TouchPhase::Began, 50, 190);
    float y = 190;
    // Each move is followed by a 20 ms frame, so the samples lie 20 pixels apart, and the last
    // five span four gaps, or 80 pixels.
    for (int i = 0; i < 6; ++i) {
        y -= 20;
        touch(TouchPhase::Moved, 50, y);
        frame(20);
    }
    EXPECT_TRUE(sheet->sampling());
    touch(TouchPhase::Ended, 50, y);
    EXPECT_FALSE(sheet->sampling());
    ASSERT_TRUE(sheet->moving());
    // Five samples 80 apart: 80 / (5 * 20) = 0.8 px/ms upward.
    EXPECT_FLOAT_EQ(sheet->motion().m_fSpeedY, 0.8f);
    EXPECT_EQ(sheet->motion().m_nDirY, -1);
    const float released = cy();
    // 400 ms is well past the 160 ms the coast lasts, so the sheet must be at rest afterwards.
    runFor(400, 16);
    EXPECT_FALSE(sheet->moving());
    // 0.8 t - 0.0025 t^2 peaks at t = 160: 64 pixels on.
    EXPECT_NEAR(cy(), released - 64, 1.0);
}

TEST_F(TouchSheetTest, PulledPastTheTopSpringsBackInFifteenFrames) {
    addContent(100, 500);
    touch(TouchPhase::Began, 50, 50);
    touch(TouchPhase::Moved, 50, 80); // in place: full speed
    EXPECT_EQ(cy(), 30);
    frame(); // one sample at 30
    touch(TouchPhase::Ended, 50, 80);
    ASSERT_TRUE(sheet->moving());
    frame(); // finds the content out of place
    EXPECT_TRUE(sheet->motion().boAutoback);
    EXPECT_FLOAT_EQ(sheet->motion().nAutobackSpeed, 2);
    // The frame before this loop only starts the return and moves nothing, so the first step of 30
    // / 15 = 2 falls in round 1.
    for (int i = 1; i <= 15; ++i) {
        frame();
        EXPECT_FLOAT_EQ(cy(), 30 - 2.0f * float(i)) << "frame " << i;
    }
    EXPECT_FALSE(sheet->moving());
    EXPECT_EQ(cy(), 0);
}

TEST_F(TouchSheetTest, ShortContentPushedUpReturnsToTheTopInFiveFrames) {
    addContent(100, 50);
    touch(TouchPhase::Began, 50, 30);
    touch(TouchPhase::Moved, 50, 10); // y = -20
    frame();
    touch(TouchPhase::Ended, 50, 10);
    frame();
    // The step is subtracted from y, so a negative value moves the content down: from -20 to 0 in
    // five steps of 4.
    EXPECT_FLOAT_EQ(sheet->motion().nAutobackSpeed, -4);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(cy(), 0);
    EXPECT_FALSE(sheet->moving());
}

TEST_F(TouchSheetTest, NewMoveStopsACoastAndWithoutInertiaNothingCoasts) {
    addContent(100, 5000);
    touch(TouchPhase::Began, 50, 150);
    touch(TouchPhase::Moved, 50, 100);
    frame();
    // Two moves with a frame after each leave two samples at different places, which gives the
    // release a speed to coast with.
    touch(TouchPhase::Moved, 50, 50);
    frame();
    touch(TouchPhase::Ended, 50, 50);
    ASSERT_TRUE(sheet->moving());
    touch(TouchPhase::Began, 50, 150);
    EXPECT_TRUE(sheet->moving()) << "a finger put down does not stop the coast";
    touch(TouchPhase::Moved, 50, 140);
    EXPECT_FALSE(sheet->moving());
    touch(TouchPhase::Ended, 50, 140);

    sheet->setInertia(false);
    // -300 is in place for content this tall, so the 50 pixel drag runs at full speed and no
    // return starts on release. The content must then stay at exactly -350.
    sheet->getContents()->setY(-300);
    touch(TouchPhase::Began, 50, 150);
    touch(TouchPhase::Moved, 50, 100);
    frame();
    touch(TouchPhase::Ended, 50, 100);
    EXPECT_FALSE(sheet->moving());
    EXPECT_FALSE(sheet->sampling());
    EXPECT_EQ(cy(), -350);
}

TEST_F(TouchSheetTest, ContentCapDisposesTheBottomMostChild) {
    sheet->setMaxChildNumber(3);
    auto a = addContent(10, 10);
    addContent(10, 10);
    addContent(10, 10);
    // The fourth child goes over the limit of 3, so the first one added, at the bottom, is
    // disposed and the others move down by one index. An index past the end gives null.
    auto d = addContent(10, 10);
    EXPECT_TRUE(a->disposed());
    EXPECT_EQ(sheet->getContentNumChild(), 3);
    EXPECT_EQ(sheet->getContentChild(2), d);
    EXPECT_EQ(sheet->getContentChild(3), nullptr);
}

TEST_F(TouchSheetTest, RemovingToShortContentPutsItBackAtTheTop) {
    auto tall = addContent(100, 500);
    auto small = addContent(100, 50);
    sheet->getContents()->setPosition(0, -120);
    // At y -120 the tall content was in place, but the 50 high panel that is left fits into the
    // sheet and would be out of view up there. Removal therefore has to set y back to 0.
    sheet->removeContentsChild(tall.get(), true);
    EXPECT_TRUE(tall->disposed());
    EXPECT_EQ(cy(), 0);
    sheet->getContents()->setY(-30);
    sheet->Clear();
    EXPECT_TRUE(small->disposed());
    EXPECT_EQ(cy(), 0);
}

TEST_F(TouchSheetTest, ListeningForTapsLeavesDraggingAlone) {
    addContent(100, 500);
    auto taps = countTaps(*sheet);
    // On the sheet a tap listener does not switch recognition on. Were the drag handled a second
    // time because of the listener, the content would stand at -20 instead of -10.
    EXPECT_FALSE(sheet->tapRecognitionOn());
    touch(TouchPhase::Began, 50, 100);
    touch(TouchPhase::Moved, 50, 90);
    touch(TouchPhase::Ended, 50, 90);
    EXPECT_EQ(cy(), -10) << "the drag ran once";
    EXPECT_EQ(*taps, 0);
}

} // namespace
} // namespace kit
