// The joystick: offsets to directions and steps, the circle, the jump under
// the finger and the way home; and the arithmetic on its own.
#include <numbers>

#include "KitFixture.h"
#include "component/JoyStickMath.h"
#include "component/VzJoyStick.h"

namespace kit {
namespace {

// One finger offset from the stick's centre, y pointing down, with the result it must give.
// Directions run clockwise in steps of 45 degrees from 0 for straight up, so 2 is right, 4 down
// and 6 left.
struct Offset {
    float dx, dy;
    int direction, step;
};

TEST(JoyStickMath, OffsetsGiveDirectionsAndSteps) {
    // At radius 100 the step changes at distances 20 and 50, and the bound itself belongs to the
    // higher step: 19 gives 0, 20 gives 1, 49.9 still 1 and 50 gives 2. Direction is independent
    // of the step, so (0, -15) already points up at step 0.
    for (Offset c : {Offset{0, -15, 0, 0}, Offset{0, -30, 0, 1}, Offset{0, -60, 0, 2}, Offset{80, -80, 1, 2},
                     Offset{60, 0, 2, 2}, Offset{0, 60, 4, 2}, Offset{-60, 0, 6, 2}, Offset{-60, -60, 7, 2},
                     Offset{-60, 60, 5, 2}, Offset{60, 60, 3, 2}, Offset{19, 0, 2, 0}, Offset{20, 0, 2, 1},
                     Offset{49.9f, 0, 2, 1}, Offset{50, 0, 2, 2}}) {
        const auto r = JoyStickMath::solve(c.dx, c.dy, 100, -1);
        EXPECT_EQ(r.direction, c.direction) << c.dx << "," << c.dy;
        EXPECT_EQ(r.step, c.step) << c.dx << "," << c.dy;
    }
}

TEST(JoyStickMath, BoundariesAndTheUndefinedCentre) {
    const double pi = std::numbers::pi;
    // Angles start at the right and grow clockwise, since y points down. The bounds at -3pi/8,
    // -pi/8 and pi/8 belong to the sector before them, while 11pi/8 already opens sector 0; the
    // value just under it pins that side to 7.
    EXPECT_EQ(JoyStickMath::direction(-3 * pi / 8), 0);
    EXPECT_EQ(JoyStickMath::direction(-pi / 8), 1);
    EXPECT_EQ(JoyStickMath::direction(pi / 8), 2);
    EXPECT_EQ(JoyStickMath::direction(11 * pi / 8 - 1e-9), 7);
    EXPECT_EQ(JoyStickMath::direction(11 * pi / 8), 0);
    EXPECT_EQ(JoyStickMath::solve(0, 0, 100, 5).direction, 5) << "the centre keeps the previous direction";
    // The offset is 113.1 long, beyond the radius, so it is cut to 100 along the same line. Each
    // part becomes 100 * 0.7071 = 70.71, with the signs kept.
    const auto far = JoyStickMath::solve(80, -80, 100, -1);
    EXPECT_TRUE(far.onCircle);
    EXPECT_FLOAT_EQ(far.distance, 100);
    EXPECT_NEAR(far.knobDx, 70.71, 0.01);
    EXPECT_NEAR(far.knobDy, -70.71, 0.01);
}

class JoyStickTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        stick = std::make_shared<VzJoyStick>();
        // With the stick at (500, 400) this puts its centre at (600, 500) and its radius at 100,
        // the numbers the touches below are built on.
        stick->setSize(200, 200);
        stick->joyBtn()->setSize(40, 40);
        uiRoot->addChild(stick);
        stick->setPosition(500, 400);
    }
    // Presses at the stick's centre and moves the finger by (dx, dy).
    void pushBy(float dx, float dy) {
        // Pressing exactly at the centre keeps the stick where it is, since it jumps to centre
        // itself under the finger. The move is therefore measured from (600, 500).
        touch(TouchPhase::Began, 600, 500);
        touch(TouchPhase::Moved, 600 + dx, 500 + dy);
    }
    std::shared_ptr<VzJoyStick> stick;
};

TEST_F(JoyStickTest, TheOffsetsOfTheDesignGiveItsDirectionsAndSteps) {
    for (Offset c : {Offset{0, -15, 0, 0}, Offset{0, -30, 0, 1}, Offset{0, -60, 0, 2}, Offset{80, -80, 1, 2},
                     Offset{60, 0, 2, 2}, Offset{0, 60, 4, 2}, Offset{-60, 0, 6, 2}}) {
        pushBy(c.dx, c.dy);
        EXPECT_EQ(stick->getJoyStickmState(), 2);
        EXPECT_EQ(stick->radius(), 100);
        EXPECT_EQ(stick->Direction(), c.direction) << c.dx << "," << c.dy;
        EXPECT_EQ(stick->Step(), c.step) << c.dx << "," << c.dy;
        touch(TouchPhase::Ended, 600 + c.dx, 500 + c.dy);
        // Release clears direction and step, so no pass starts with the result of the one before.
        EXPECT_EQ(stick->Direction(), -1);
        EXPECT_EQ(stick->Step(), 0);
    }
}

TEST_F(JoyStickTest, KnobStopsOnTheCircleAndFollowsBackOnlyInside) {
    pushBy(80, -80);
    // Knob centre on the circle at -45 degrees, knob 40 wide.
    EXPECT_NEAR(stick->joyBtn()->x(), 100 + 70.71 - 20, 1.0);
    // The knob's position is its top left corner: centre 100, plus the offset, minus half its
    // width of 40. That gives about 150.7 for x and 9.3 for y, and the tolerance of 1 admits a
    // rounded position.
    EXPECT_NEAR(stick->joyBtn()->y(), 100 - 70.71 - 20, 1.0);
    touch(TouchPhase::Moved, 600 + 10, 500 - 10); // asked centre (10, -10): inside again
    EXPECT_EQ(stick->joyBtn()->x(), 100 + 10 - 20);
    // The offset (10, -10) is 14.1 long, under the first step at 20, yet the direction up and
    // right is still reported.
    EXPECT_EQ(stick->Step(), 0);
    EXPECT_EQ(stick->Direction(), 1);
    touch(TouchPhase::Ended, 610, 490);
}

TEST_F(JoyStickTest, JumpsUnderTheFingerAndReleaseGoesHome) {
    // The rectangle is in the stick's own coordinates. The touch at (300, 300) is (-200, -200)
    // there, outside the 200 by 200 stick but inside this area.
    stick->setHitRect(platform::Rectangle{-400, -400, 800, 800}); // a wide touch area around the stick
    touch(TouchPhase::Began, 300, 300);
    // Centring under the finger gives 300 - 100 = 200 on both axes, while the home position keeps
    // the place from before the jump.
    EXPECT_EQ(stick->x(), 200);
    EXPECT_EQ(stick->y(), 200);
    EXPECT_EQ(stick->homePosition(), (platform::Point{500, 400}));
    EXPECT_EQ(stick->Direction(), -1) << "a press alone sets no direction";
    // Measured from the new centre (300, 300), this is 60 straight up. Measured from the old one
    // it would point up and left.
    touch(TouchPhase::Moved, 300, 240);
    EXPECT_EQ(stick->Direction(), 0);
    touch(TouchPhase::Ended, 300, 240);
    EXPECT_EQ(stick->x(), 500);
    EXPECT_EQ(stick->y(), 400);
    // Half of the space the knob leaves free: (200 - 40) / 2 = 80.
    EXPECT_EQ(stick->joyBtn()->x(), 80) << "the knob is centred again";
    EXPECT_EQ(stick->getJoyStickmState(), 0);
}

TEST_F(JoyStickTest, HitRectWidensTheTouchArea) {
    stick->setHitRect(platform::Rectangle{-300, -300, 600, 600});
    EXPECT_EQ(stick->hitTest({-150, -150}), stick.get());
    // Without a rectangle the stick falls back to its own bounds, which the point (-150, -150)
    // lies outside.
    stick->setHitRect(std::nullopt);
    EXPECT_EQ(stick->hitTest({-150, -150}), nullptr);
}

} // namespace
} // namespace kit
