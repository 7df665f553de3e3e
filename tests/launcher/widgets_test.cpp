// The launcher's widgets: the download bar's fill and glow, the alert's
// confirm road, a disabled button and the busy indicator's picture order.
#include "LauncherFixture.h"
#include "launcher/LauncherWidgets.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"

using namespace client;
using namespace client::launcher;
using launchertest::LauncherTest;
namespace fs = std::filesystem;

namespace {

class LauncherWidgets : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        configure("android");
    }
    // Both phases use the same touch id and point, in stage units. The touch is handled inside the
    // call, so a test can check the result without running a frame.
    static void tap(float x, float y) {
        auto& stage = platform::Runtime::get().stage();
        stage.injectTouch(1, platform::TouchPhase::Began, x, y);
        stage.injectTouch(1, platform::TouchPhase::Ended, x, y);
    }
};

TEST_F(LauncherWidgets, TheCaptionLineSitsOnTheBar) {
    auto& rt = platform::Runtime::get();
    auto bar = ProgressBar::create(rt.timers(), 645, 62);
    rt.stage().addChild(bar);
    bar->setText("(1/3)1.25MB/8.40MB");
    const auto& caption = bar->caption();
    const auto text = caption.textBounds();
    ASSERT_GT(text.height, 0);
    // The text bounds are relative to the caption, so its y is added to compare with barBand(),
    // which is in the bar's own coordinates.
    const float middle = caption.y() + text.y + text.height / 2;
    const auto [top, height] = bar->barBand();
    EXPECT_GE(middle, top);
    EXPECT_LE(middle, top + height) << "the line hangs below the bar";
    EXPECT_LE(caption.y() + text.y + text.height, bar->height());
}

TEST_F(LauncherWidgets, BarFillsByValueAndTheGlowRunsOnlyBetweenTheEnds) {
    auto& rt = platform::Runtime::get();
    auto bar = ProgressBar::create(rt.timers(), 645, 62);
    rt.stage().addChild(bar);
    EXPECT_EQ(bar->width(), 645);
    EXPECT_EQ(bar->height(), 62);
    EXPECT_EQ(bar->getMaxValue(), 100);
    EXPECT_EQ(bar->x(), 200);
    EXPECT_EQ(bar->y(), 400);
    EXPECT_EQ(bar->revealedWidth(), 0); // value 0: nothing revealed
    // At 0: a still first frame 90 to the left of the bar's start.
    frames(10);
    EXPECT_FALSE(bar->glowRunning());
    EXPECT_EQ(bar->glowFrame(), 0);
    // Taking the offset back out gives the start of the glow's way, from which the expected
    // position at half way is worked out below.
    const float start = bar->glow().x() + 90;

    bar->setValue(50.9); // a fraction is cut
    EXPECT_EQ(bar->getValue(), 50);
    EXPECT_TRUE(bar->glowRunning());
    frames(3, 40);
    EXPECT_NE(bar->glowFrame(), 0);
    EXPECT_TRUE(bar->glow().visible());
    // The way runs from start to 645 - start. At one half start cancels out: 322.5 - 90 = 232.5.
    EXPECT_NEAR(bar->glow().x(), (645 - 2 * start) * 0.5f + start - 90, 0.01);

    bar->setValue(100);
    EXPECT_FALSE(bar->glowRunning());
    EXPECT_FALSE(bar->glow().visible());

    // A maximum below the value fills the bar.
    bar->setMaxValue(100);
    bar->setValue(60);
    const float sixty = bar->revealedWidth();
    // 60 is held to the new maximum, so the share goes from 60/100 to 30/30: the bar is full and
    // the glow gone.
    bar->setMaxValue(30);
    EXPECT_EQ(bar->getValue(), 30);
    EXPECT_GT(bar->revealedWidth(), sixty);
    EXPECT_FALSE(bar->glow().visible());
    bar->setValue(1000);
    EXPECT_EQ(bar->getValue(), 30);
    bar->dispose();
}

TEST_F(LauncherWidgets, ConfirmTapHidesTheAlertWithin300msAndCallsOnce) {
    auto& rt = platform::Runtime::get();
    auto alert = simplealertbox::create(rt.timers());
    rt.stage().addChild(alert);
    // Hidden beforehand, so that the check after alert() can tell whether alert() itself shows the
    // box.
    alert->setVisible(false);
    int confirmed = 0, cancelled = 0;
    alert->alert("有必要的资源文件需要更新", [&] { ++confirmed; }, [&] { ++cancelled; });
    EXPECT_FALSE(alert->visible()); // alert() alone shows nothing
    alert->setScale(2);
    EXPECT_EQ(alert->width(), 500); // the background's size, whatever the scale
    alert->fadein();
    // 25 frames of 16 ms are 400 ms; the fade-in is over by then, as the alpha of 1 shows.
    frames(25);
    EXPECT_TRUE(alert->visible());
    EXPECT_FLOAT_EQ(alert->alpha(), 1);
    // The confirm button's middle, in stage units (scale 2).
    tap((50 + 90) * 2, (205 + 28) * 2);
    // The tap lands at (280, 466) on the stage, and the action is called at once, not after the
    // fade-out.
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    frames(19); // 304 ms
    EXPECT_FALSE(alert->visible());
    // Hidden, but with its alpha back at 1: the fade-out does not leave the box transparent for
    // its next use.
    EXPECT_FLOAT_EQ(alert->alpha(), 1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(alert->confirmButton().caption(), "确  定");
    EXPECT_EQ(alert->cancelButton().caption(), "取  消");
}

TEST_F(LauncherWidgets, DisabledButtonCallsNoAction) {
    auto& rt = platform::Runtime::get();
    auto b = simplebutton::create(LauncherPictures::get("alert_btn_1"), nullptr, LauncherPictures::get("alert_btn_21"),
                                  LauncherPictures::get("alert_btn_21"));
    rt.stage().addChild(b);
    int taps = 0;
    b->AddActionFunction([&](platform::Event&) { ++taps; });
    b->setEnabled(false);
    EXPECT_EQ(b->shownState(), 3);
    tap(20, 20);
    EXPECT_EQ(taps, 0);
    // Disabling only holds the action back; it works again here without being set anew.
    b->setEnabled(true);
    tap(20, 20);
    EXPECT_EQ(taps, 1);
    // A later action replaces the first.
    int other = 0;
    b->AddActionFunction([&](platform::Event&) { ++other; });
    tap(20, 20);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(LauncherWidgets, IndicatorShowsPictureTwoFirstAndStopsOffStage) {
    auto& rt = platform::Runtime::get();
    const fs::path pictures = fs::path(CLIENT_TEST_SOURCE_DIR) / "assets/res_and/textures";
    auto a = nativeAnimation::create(rt.timers(), pictures);
    rt.stage().addChild(a);
    a->message("检查更新中");
    // No picture is chosen before the first tick, and the first one then is 2, not 1.
    EXPECT_EQ(a->shownPicture(), 0);
    frames(7); // 112 ms: one tick
    EXPECT_EQ(a->shownPicture(), 2);
    // 13 frames, 208 ms in all: the second tick, which moves on by one picture.
    frames(6);
    EXPECT_EQ(a->shownPicture(), 3);
    // stop() takes the indicator off the stage itself; the pointer a keeps it alive for the
    // checks.
    a->stop();
    EXPECT_FALSE(a->running());
    EXPECT_EQ(a->parent(), nullptr);
}

} // namespace
