// The alert box: one at a time, a request while one is open dropped, button placement, callbacks run
// while the box is open, the countdown with either outcome and its time text, cancel, the wait for the atlas.
#include "PromptFixture.h"

#include "component/VzButton.h"
#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"

namespace kit {
namespace {

using A = alertdialogmanager;

// Drives the static alertdialogmanager through setAlertDialog and checks what it puts on uiRoot:
// the box, its message, its buttons and the cover. Most tests load the atlas first so that the box
// shows at once; the last one only writes the atlas files and lets frames bring them in. Buttons
// are pressed by simulated taps, by cancel() or by the countdown, which moves on only as frame()
// and runFor() advance time. Callbacks capture test locals by reference, so each box has to close
// before its test returns.
class AlertTest : public PromptTest {};

TEST_F(AlertTest, RequestsWhileABoxIsOpenAreDroppedAndNoBoxFollows) {
    loadAlertAtlas();
    std::vector<std::string> pressed;
    A::setAlertDialog(nullptr, "first", "", [&] { pressed.push_back("first"); });
    auto box = A::dialog;
    A::setAlertDialog(nullptr, "second", "", [&] { pressed.push_back("second"); });
    A::setAlertDialog(nullptr, "third");
    EXPECT_EQ(A::dialog, box);
    EXPECT_EQ(A::message()->text(), "first");
    EXPECT_EQ(uiRoot->numChildren(), 1) << "one box at a time";
    tapOn(A::firstButton());
    EXPECT_FALSE(A::isOpen()) << "nothing was kept to follow";
    EXPECT_EQ(uiRoot->numChildren(), 0);
    // Half a second of further frames gives a request that was queued rather than dropped the time
    // to appear.
    runFor(500, 100);
    EXPECT_FALSE(A::isOpen());
    EXPECT_EQ(pressed, (std::vector<std::string>{"first"}));
}

TEST_F(AlertTest, AMessageAloneGivesOneCentredDefaultButton) {
    loadAlertAtlas();
    A::setAlertDialog(nullptr, "hello");
    ASSERT_TRUE(A::isOpen());
    EXPECT_TRUE(A::dialog->visible());
    EXPECT_EQ(A::dialog->parent(), uiRoot.get());
    EXPECT_FALSE(A::secondButton());
    auto b = A::firstButton();
    // Centred in the frame: (573 - 170) / 2 = 201.5, so unlike the frame's own x the button keeps
    // its half pixel.
    EXPECT_FLOAT_EQ(b->x(), 201.5f);
    EXPECT_FLOAT_EQ(b->y(), 324);
    EXPECT_EQ(b->text(), *BdfManager::getGlobalString("system", 8));
    EXPECT_FLOAT_EQ(A::frame()->x(), 396) << "(1366 - 573) / 2, whole pixels";
    // The button's position is relative to the frame, so the frame's offset is added; the extra 20
    // lands inside the button, not on its corner.
    tap(A::frame()->x() + 201.5f + 20, A::frame()->y() + 324 + 20);
    EXPECT_FALSE(A::isOpen()) << "pressing it just closes the box";

    A::setAlertDialog();
    EXPECT_EQ(A::message()->text(), *BdfManager::getGlobalString("system", 29)) << "no message: the default title";
}

TEST_F(AlertTest, SecondButtonFromACaptionOrACallback) {
    loadAlertAtlas();
    int second = 0;
    // The caption alone is enough for a second button; its callback stays null, and pressing it
    // must still close the box.
    A::setAlertDialog(nullptr, "m", "", nullptr, "no");
    ASSERT_TRUE(A::secondButton());
    EXPECT_FLOAT_EQ(A::firstButton()->x(), 70);
    EXPECT_FLOAT_EQ(A::secondButton()->x(), 338);
    tapOn(A::secondButton());
    EXPECT_FALSE(A::isOpen());

    A::setAlertDialog(nullptr, "m", "", nullptr, "", [&] { ++second; });
    ASSERT_TRUE(A::secondButton());
    EXPECT_EQ(A::secondButton()->text(), "");
    // Cancelling counts as pressing the second button: its callback runs once, then the box is
    // gone.
    A::cancel();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(A::isOpen());
    A::cancel(); // nothing open: nothing happens
    EXPECT_EQ(second, 1);
}

TEST_F(AlertTest, CountdownPressesTheChosenButton) {
    loadAlertAtlas();
    int first = 0, second = 0;
    // The 1 picks the second button for when the 10 seconds run out; the request further down
    // passes 0 and gets the first.
    A::setAlertDialog(nullptr, "wait", "", [&] { ++first; }, "", [&] { ++second; }, 1, 10, "left", false);
    frame();
    const std::string secondsUnit = *BdfManager::getGlobalString("system", 25);
    EXPECT_EQ(A::message()->text(), "<font color='#74e60e' size='26'>10" + secondsUnit +
                                        " <font size='24'>left</font></font><br>wait");
    // 9.9 s is just short of the limit, and the next 0.2 s crosses it at 10.1 s.
    runFor(9900, 100);
    EXPECT_TRUE(A::isOpen());
    runFor(200, 100);
    EXPECT_FALSE(A::isOpen());
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    A::setAlertDialog(nullptr, "go", "", [&] { ++first; }, "", nullptr, 0, 3);
    EXPECT_FLOAT_EQ(A::cover()->alpha(), 0);
    runFor(3100, 100);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(A::isOpen());
    EXPECT_EQ(engine->stageListenerCount(), 0u) << "the countdown's frame listener is gone";
}

TEST_F(AlertTest, RemainingTimeText) {
    const std::string h = *BdfManager::getGlobalString("system", 27), m = *BdfManager::getGlobalString("system", 26),
                      s = *BdfManager::getGlobalString("system", 25);
    EXPECT_EQ(A::formatRemaining(3600), "1" + h);
    EXPECT_EQ(A::formatRemaining(125), "2" + m + "5" + s);
    EXPECT_EQ(A::formatRemaining(60), "1" + m);
    // 3725 = 3600 + 2 * 60 + 5. Units that are zero are left out, which is why 3600 gives hours
    // alone and 0 gives an empty text.
    EXPECT_EQ(A::formatRemaining(3725), "1" + h + "2" + m + "5" + s);
    EXPECT_EQ(A::formatRemaining(0), "");
}

TEST_F(AlertTest, ACallbackRunsWhileItsBoxIsOpenSoAnAlertItAsksForIsDropped) {
    loadAlertAtlas();
    bool openDuringCallback = false;
    bool shownDuringCallback = false;
    A::setAlertDialog(nullptr, "outer", "", [&] {
        openDuringCallback = A::isOpen();
        // Recorded inside the callback and checked after the tap, because by then the box has
        // closed.
        shownDuringCallback = A::dialog && A::dialog->visible() && A::dialog->parent() == uiRoot.get();
        A::setAlertDialog(nullptr, "inner");
    });
    tapOn(A::firstButton());
    EXPECT_TRUE(openDuringCallback);
    EXPECT_TRUE(shownDuringCallback);
    EXPECT_FALSE(A::isOpen()) << "the inner alert is not shown";
    EXPECT_EQ(uiRoot->numChildren(), 0);
    EXPECT_EQ(engine->stageListenerCount(), 0u);
}

TEST_F(AlertTest, WaitsForItsAtlasAndCountsDownMeanwhile) {
    writeAtlas("ui_alert", {{"alert_bg_1", 573, 422}, {"alert_btn1_1", 170, 60}});
    writeAtlas("ui_base", {{"x", 1, 1}});
    int first = 0;
    // The countdown names button 1, but without a second caption or callback there is no such
    // button, so the first callback is the one that runs.
    A::setAlertDialog(nullptr, "net", "", [&] { ++first; }, "", nullptr, 1, 2);
    EXPECT_FALSE(A::dialog->visible());
    A::setAlertDialog(nullptr, "dropped while it waits");
    EXPECT_EQ(A::message()->text(), "net");
    // Capped at 50 frames, so an atlas that never arrives fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 50 && !A::dialog->visible(); ++i) frame();
    EXPECT_TRUE(A::dialog->visible());
    EXPECT_EQ(A::firstButton()->width(), 170) << "dressed on arrival";
    runFor(2100, 100);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(A::isOpen()) << "the request made during the wait was dropped";
}

} // namespace
} // namespace kit
