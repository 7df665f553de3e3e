// The slider bar: a press puts the knob's centre under the finger, drags
// stop at the ends, and a slider whose knob fills it stays at 0.
#include "KitFixture.h"
#include "LogCapture.h"
#include "component/SliderTrack.h"
#include "component/VzButton.h"
#include "component/VzSliderBar.h"

namespace kit {
namespace {

// Gives the slider a 20x20 knob, so the knob's travel is the slider's length less 20. Each test
// sets the size itself, and with it the travel.
class SliderTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The atlas comes before the knob picture that is taken from it, as the knob gets its size
        // from the picture.
        loadAtlas("ui_s", {{"knob_1", 20, 20}});
        slider = std::make_shared<VzSliderBar>();
        slider->setAtlas("ui_s");
        slider->setSliderBgImage("knob", "1");
        uiRoot->addChild(slider);
        slider->addEventListener(VzEvent::Triggered, [this](platform::Event& e) {
            // Triggered arrives in two forms: the one that doesn't bubble reports the knob, the
            // bubbling one is the kit's tap. Only the first is counted here.
            if (!e.bubbles()) ++drags;
        });
    }
    std::shared_ptr<VzSliderBar> slider;
    int drags = 0;
};

TEST_F(SliderTest, PressPutsTheKnobCentreUnderTheFinger) {
    slider->setSize(200, 20);
    // Touches are given in stage coordinates, so 50 comes off each x. A press at 150 is 100 in the
    // slider, and half a knob less puts the knob at 90 of its 180 travel.
    slider->setPosition(50, 0);
    ASSERT_EQ(slider->slider()->width(), 20);
    touch(TouchPhase::Began, 150, 10);
    EXPECT_EQ(slider->slider()->x(), 90);
    EXPECT_FLOAT_EQ(slider->ratio(), 0.5f);
    EXPECT_EQ(drags, 1);
    touch(TouchPhase::Moved, 250, 10); // asked 190, held at 180
    EXPECT_EQ(slider->slider()->x(), 180);
    EXPECT_FLOAT_EQ(slider->ratio(), 1.0f);
    touch(TouchPhase::Moved, 240, 10); // asked 180: still at the end
    EXPECT_EQ(slider->slider()->x(), 180);
    touch(TouchPhase::Moved, 200, 10); // asked 140
    EXPECT_EQ(slider->slider()->x(), 140);
    // The press and all three moves count, even the move that left the knob at the end.
    EXPECT_EQ(drags, 4);
    touch(TouchPhase::Ended, 200, 10);
    EXPECT_EQ(slider->state(), 0);
}

TEST_F(SliderTest, VerticalKnobStopsAtBothEnds) {
    slider->setStyle(VzSliderBar::VzSLIDERBAR_TYPE_VERTICAL);
    slider->setSize(20, 300);
    touch(TouchPhase::Began, 10, 150);
    EXPECT_EQ(slider->slider()->y(), 140);
    // Asks for -110 and is held at 0; the later move to 700 asks for 690 and is held at 300 - 20 =
    // 280.
    touch(TouchPhase::Moved, 10, -100);
    EXPECT_EQ(slider->slider()->y(), 0);
    EXPECT_FLOAT_EQ(slider->ratio(), 0);
    touch(TouchPhase::Moved, 10, 700);
    EXPECT_EQ(slider->slider()->y(), 280);
    EXPECT_FLOAT_EQ(slider->ratio(), 1);
    touch(TouchPhase::Ended, 10, 700);
}

TEST_F(SliderTest, RatioSetInCodeIsClampedAndFiresNothing) {
    slider->setSize(120, 20);
    // The travel is 120 - 20 = 100, so a ratio of 0.25 puts the knob at 25.
    slider->setRatio(0.25f);
    EXPECT_EQ(slider->slider()->x(), 25);
    slider->setRatio(7);
    EXPECT_FLOAT_EQ(slider->ratio(), 1);
    EXPECT_EQ(slider->slider()->x(), 100);
    EXPECT_EQ(drags, 0);
}

TEST_F(SliderTest, ZeroLengthSliderStaysAtZeroWithALogLine) {
    LogCapture log;
    slider->setSize(20, 20); // the knob fills it
    touch(TouchPhase::Began, 15, 10);
    touch(TouchPhase::Moved, 40, 10);
    touch(TouchPhase::Ended, 40, 10);
    EXPECT_FLOAT_EQ(slider->ratio(), 0);
    EXPECT_EQ(slider->slider()->x(), 0);
    EXPECT_TRUE(log.has("no room to move"));
    // With no travel the ratio would be 0 divided by 0, so the helper has to return 0 itself.
    EXPECT_FLOAT_EQ(SliderTrack::ratio(0, 0), 0);
}

TEST_F(SliderTest, ShortTapAlsoReportsTheKitTap) {
    slider->setSize(200, 20);
    int taps = 0;
    slider->addEventListener(VzEvent::Triggered, [&](platform::Event& e) {
        if (e.bubbles()) ++taps;
    });
    tap(100, 10);
    EXPECT_EQ(taps, 1);
    // The press alone already reports the knob once, so a tap gives one event of each form.
    EXPECT_EQ(drags, 1);
}

} // namespace
} // namespace kit
