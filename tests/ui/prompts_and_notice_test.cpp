// Prompts by location with the 1500 ms repeat rule, tip message texts, and
// the centre notice's place, fade and rise.
#include "PromptFixture.h"

#include "component/VzDialog.h"
#include "component/VzLabel.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace kit {
namespace {

// Exercises the centre notice through the prompt call, the tip message text and the notice's own
// setter. The prompt tests send a text to a location, then read the shared notice or the alert
// dialog. Since the repeat rule depends on time and on the text sent before, the order of calls
// and clock steps within a test matters. The last test samples the notice tick by tick.
class NoticeTest : public PromptTest {
protected:
    stagenoticelabel& notice() { return stagenoticelabel::getMe(); }
    // True when the notice (re)started since the last call: it stands at the top again.
    bool restarted() {
        // Read before the tick below, which moves the notice off the top, so a second call is
        // false unless something started it again.
        const bool fresh = notice().running() && notice().y() == stagenoticelabel::kTop;
        frame(100); // one tick: it rises
        return fresh;
    }
};

TEST_F(NoticeTest, RepeatsWithin1500msAreDroppedExceptAt6And13) {
    setServerGlobalStringMsg("same", 0);
    EXPECT_TRUE(restarted());
    clock->advance(1399); // 1499 after the first
    setServerGlobalStringMsg("same", 0);
    EXPECT_FALSE(restarted());
    // The check above took 100 ms, so the next call comes 1500 ms after the dropped one and 2999
    // ms after the first.
    clock->advance(1400);
    setServerGlobalStringMsg("same", 0); // 1500 after the last shown
    EXPECT_TRUE(restarted());

    for (int loc : {6, 13, 6}) {
        setServerGlobalStringMsg("same", loc);
        EXPECT_TRUE(restarted()) << "location " << loc;
    }

    clock->advance(5000);
    setServerGlobalStringMsg("quiet", 1); // shows nothing, but counts as the last prompt
    EXPECT_FALSE(notice().running() && notice().y() == stagenoticelabel::kTop);
    frame(100);
    // Only 100 ms after the location 1 call: the repeat is dropped although the text never
    // appeared, because the rule compares texts across locations.
    setServerGlobalStringMsg("quiet", 0);
    EXPECT_FALSE(restarted());
    setServerGlobalStringMsg("", 0);
    setServerGlobalStringMsg("other", 0);
    EXPECT_TRUE(restarted()) << "a different text passes at once";
}

TEST_F(NoticeTest, FormatArgumentsAndTheAlertLocation) {
    setServerGlobalStringMsg("%d gold to %s", 0, nullptr, 25, "Li");
    // A search, not equality, because the label wraps the text in font markup.
    EXPECT_NE(notice().label()->text().find("25 gold to Li"), std::string::npos);
    loadAtlas("ui_alert", {{"alert_bg_1", 573, 422}});
    setServerGlobalStringMsg("a question", 3);
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), "a question");
    EXPECT_FALSE(alertdialogmanager::secondButton());
}

TEST_F(NoticeTest, TipMessageTexts) {
    tipmsgStaticClass::showTipMsgText("`0`0");
    EXPECT_FALSE(notice().running()) << "the text \"0\" shows nothing";
    tipmsgStaticClass::showTipMsgText("only`two");
    EXPECT_FALSE(notice().running());
    loadAtlas("ui_alert", {{"alert_bg_1", 573, 422}});
    // The fields are dialog name, location and text; an unknown name falls back to the location,
    // here 3, the alert.
    tipmsgStaticClass::showTipMsgText("nosuchdialog`3`from the server");
    ASSERT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(alertdialogmanager::message()->text(), "from the server");
    tipmsgStaticClass::showTipMsgText("`x`not a number is location 0");
    EXPECT_TRUE(notice().running());
}

TEST_F(NoticeTest, ZoneTagsAreStripped) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"[12区]张三", "张三"}, {"[区]李四", "李四"}, {"恭喜[3区]王五和[45区]赵六", "恭喜王五和赵六"},
                 {"[12]区 stays", "[12]区 stays"}, {"[1a区]x", "[1a区]x"}};
    // Digits before the 区 are optional, but only digits may stand there and the bracket must close
    // right after it.
    for (const Case& k : cases) EXPECT_EQ(stagenoticelabel::stripZoneTags(k.in), k.out) << k.in;
    stagenoticelabel::getMe().setValue("[7区]hero");
    EXPECT_EQ(notice().label()->text(), "<font color='#fdba38'><b>hero</b></font>");
}

TEST_F(NoticeTest, PlaceFadeAndRise) {
    auto& n = notice();
    n.setValue("rise");
    EXPECT_EQ(n.x(), 510);
    EXPECT_EQ(n.y(), 190);
    EXPECT_EQ(n.parent(), overRoot.get());
    EXPECT_FALSE(n.touchable());
    // Index 0 holds the state before any tick, so an index equals its tick number.
    std::vector<float> alpha{n.alpha()}, y{n.y()};
    for (int tick = 1; tick <= 40; ++tick) {
        frame(100);
        alpha.push_back(n.alpha());
        y.push_back(n.y());
    }
    EXPECT_FLOAT_EQ(alpha[6], 0.9f);
    for (int t = 7; t <= 12; ++t) EXPECT_FLOAT_EQ(alpha[t], 1) << "tick " << t;
    EXPECT_LT(alpha[13], 1);
    EXPECT_GT(alpha[18], 0);
    // 27 px in 18 ticks, 1.5 px a tick on average.
    EXPECT_FLOAT_EQ(y[18], 163) << "last visible at tick 18";
    EXPECT_NEAR(alpha[19], 0, 1e-4);
    EXPECT_EQ(n.parent(), nullptr) << "gone after tick 40";
    EXPECT_EQ(n.y(), 190);
    EXPECT_FALSE(n.running());

    // A new text during a run starts it again from the top.
    n.setValue("one");
    runFor(500, 100);
    n.setValue("two");
    EXPECT_EQ(n.y(), 190);
    // 39 ticks after the restart but 44 after the first start, so without a restart the notice
    // would already be gone.
    runFor(3900, 100);
    EXPECT_EQ(n.parent(), overRoot.get()) << "runs its full 4 seconds from the new start";
    runFor(200, 100);
    EXPECT_EQ(n.parent(), nullptr);
}

} // namespace
} // namespace kit
