// Tap recognition of the widget base: the distance limits, straying and coming
// back, touch sheets (a press inside a sheet is cancelled by the distance moved
// in any direction), listeners switching recognition, click statistics.
#include "KitFixture.h"

#include "component/DataTJStaticFun.h"
#include "component/VzPanel.h"
#include "platform/display/Quad.h"

namespace kit {
namespace {

// Stands in for the touch sheet, which the kit only recognises by this answer.
class FakeSheet : public VzComponent {
public:
    bool isTouchSheet() const override { return true; }
};

class TapTest : public KitTest {
protected:
    // A 200 x 50 component at (100, 100) with something to hit.
    std::shared_ptr<VzPanel> makeTarget(platform::DisplayObjectContainer& parent) {
        auto c = std::make_shared<VzPanel>();
        c->setSize(200, 50);
        c->setPosition(100, 100);
        c->addChild(platform::Quad::create(200, 50));
        parent.addChild(c);
        return c;
    }
};

TEST_F(TapTest, EndDistanceLimitOnBothSidesOfEachAxis) {
    auto c = makeTarget(*uiRoot);
    auto taps = countTaps(*c);
    struct Case {
        float dx, dy;
        bool tap;
    } cases[] = {{14, 0, true}, {15, 0, false}, {-14, 0, true}, {-15, 0, false},
                 {0, 14, true}, {0, 15, false}, {0, -14, true}, {0, -15, false}, {14, 14, true}};
    for (const Case& k : cases) {
        *taps = 0;
        // The moves stay well inside the widened bounds, so only the end distance decides.
        drag(200, 125, {{200 + k.dx, 125 + k.dy}});
        EXPECT_EQ(*taps, k.tap ? 1 : 0) << "moved " << k.dx << "," << k.dy;
    }
}

TEST_F(TapTest, StrayingBeyondTheWidenedBoundsCancelsEvenAfterComingBack) {
    auto c = makeTarget(*uiRoot); // stage bounds x 100..300, y 100..150
    auto taps = countTaps(*c);
    struct Case {
        float x, y;
        bool cancels;
    } cases[] = {{310, 125, false}, {311, 125, true}, {90, 125, false}, {89, 125, true},
                 {200, 160, false}, {200, 161, true}, {200, 90, false}, {200, 89, true}};
    for (const Case& k : cases) {
        *taps = 0;
        drag(200, 125, {{k.x, k.y}, {200, 125}});
        EXPECT_EQ(*taps, k.cancels ? 0 : 1) << "strayed to " << k.x << "," << k.y;
    }
}

TEST_F(TapTest, RecognitionFollowsTheTriggeredListeners) {
    auto c = makeTarget(*uiRoot);
    int seen = 0;
    // A listener of the parent hears bubbling taps; without a listener on the
    // component itself nothing is recognised.
    uiRoot->addEventListener(VzEvent::Triggered, [&](platform::Event&) { ++seen; });
    tap(150, 120);
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(c->tapRecognitionOn());

    auto id = c->addEventListener(VzEvent::Triggered, [](platform::Event&) {});
    tap(150, 120);
    EXPECT_EQ(seen, 1) << "the tap bubbles to the parent";

    c->removeEventListener(VzEvent::Triggered, id);
    EXPECT_FALSE(c->tapRecognitionOn());
    tap(150, 120);
    EXPECT_EQ(seen, 1);

    c->addEventListener(VzEvent::Triggered, [](platform::Event&) {});
    c->addEventListener(VzEvent::Triggered, [](platform::Event&) {});
    c->removeEventListeners(VzEvent::Triggered);
    EXPECT_FALSE(c->tapRecognitionOn());
}

TEST_F(TapTest, TheTapCarriesItsTouchAndALongPressStillCounts) {
    auto c = makeTarget(*uiRoot);
    std::optional<platform::Touch> got;
    c->addEventListener(VzEvent::Triggered, [&](platform::Event& e) {
        if (auto* t = e.dataAs<platform::Touch>()) got = *t;
    });
    touch(TouchPhase::Began, 150, 120);
    clock->advance(60000);
    touch(TouchPhase::Ended, 152, 121);
    ASSERT_TRUE(got);
    EXPECT_FLOAT_EQ(got->globalX, 152);
}

TEST_F(TapTest, InsideATouchSheetTheDistanceInAnyDirectionCancels) {
    rt->setEdition(platform::Edition::Android);
    auto sheet = std::make_shared<FakeSheet>();
    sheet->setSize(600, 400);
    uiRoot->addChild(sheet);
    auto row = std::make_shared<VzPanel>();
    row->setSize(600, 400);
    sheet->addChild(row);
    auto c = makeTarget(*row);
    ASSERT_TRUE(c->isInTouchSheet());
    auto taps = countTaps(*c);
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> steps;
        bool tap;
    } cases[] = {
        {"11 right in one step and back", {{211, 125}, {200, 125}}, false},
        {"11 down in one step and back", {{200, 136}, {200, 125}}, false},
        // Scrolling the sheet up or left must cancel too: the row's button
        // would fire after the sheet was scrolled.
        {"12 left in one step", {{188, 125}}, false},
        {"12 up in one step", {{200, 113}}, false},
        {"12 up in small steps", {{200, 121}, {200, 117}, {200, 113}}, false},
        {"12 left in small steps", {{196, 125}, {192, 125}, {188, 125}}, false},
        {"10 left and back", {{190, 125}, {200, 125}}, true},
        {"a tremble", {{203, 123}, {198, 127}, {201, 125}}, true},
    };
    for (const Case& k : cases) {
        *taps = 0;
        drag(200, 125, k.steps);
        EXPECT_EQ(*taps, k.tap ? 1 : 0) << k.what;
    }

    c->AllowTouchWhenScroll(true);
    *taps = 0;
    drag(200, 125, {{150, 125}, {200, 125}});
    EXPECT_EQ(*taps, 1) << "a component that allows taps while scrolling ignores moves";
}

TEST_F(TapTest, OnTheDesktopEveryMoveInATouchSheetCancels) {
    auto sheet = std::make_shared<FakeSheet>();
    sheet->setSize(600, 400);
    uiRoot->addChild(sheet);
    auto c = makeTarget(*sheet);
    auto taps = countTaps(*c);
    drag(200, 125, {{201, 125}});
    EXPECT_EQ(*taps, 0);
    tap(200, 125);
    EXPECT_EQ(*taps, 1);
}

// A drag starts from where the pointer is: the component follows the
// pointer's moves and never jumps on the first one.
TEST_F(TapTest, DragFollowsThePointerFromWhereItWas) {
    auto c = std::make_shared<VzPanel>();
    c->setSize(100, 60);
    c->setPosition(300, 200);
    uiRoot->addChild(c);
    int drags = 0;
    c->addEventListener(VzEvent::OnDrag, [&](platform::Event&) { ++drags; });
    touch(TouchPhase::Hover, 320, 210);
    c->startDrag();
    touch(TouchPhase::Hover, 325, 215);
    EXPECT_FLOAT_EQ(c->x(), 305);
    EXPECT_FLOAT_EQ(c->y(), 205);
    touch(TouchPhase::Hover, 300, 260);
    EXPECT_FLOAT_EQ(c->x(), 280);
    EXPECT_FLOAT_EQ(c->y(), 250);
    EXPECT_EQ(drags, 2);
    c->stopDrag();
    touch(TouchPhase::Hover, 400, 400);
    EXPECT_FLOAT_EQ(c->x(), 280) << "no move after stopDrag";
}

TEST_F(TapTest, ClickStatisticsOnlyForARecordId) {
    auto c = makeTarget(*uiRoot);
    std::vector<int> hooked;
    c->doClick();
    EXPECT_TRUE(clicks.empty()) << "record id 0 sends nothing";
    c->setRecordID(77);
    c->doClick();
    DataTJStaticFun::btnhandle = [&](int id) { hooked.push_back(id); };
    c->doClick();
    EXPECT_EQ(clicks, (std::vector<int>{77, 77}));
    EXPECT_EQ(hooked, (std::vector<int>{77}));
}

TEST_F(TapTest, SyntheticTapReachesTheComponentAndItsChildren) {
    auto c = makeTarget(*uiRoot);
    auto child = std::make_shared<VzPanel>();
    c->addChild(child);
    auto own = countTaps(*c);
    auto childTaps = countTaps(*child);
    // The child's tap bubbles to the parent as well.
    c->callclick(true);
    EXPECT_EQ(*childTaps, 1);
    EXPECT_EQ(*own, 2);
    int id = 0;
    c->addEventListener(VzEvent::Triggered, [&](platform::Event& e) { id = e.dataAs<platform::Touch>()->id; });
    c->callclick();
    EXPECT_EQ(id, 999);
}

} // namespace
} // namespace kit
