// Labels (plain and markup text, size scaling, clones), frame animations on
// the frame clock, and the panel's fades.
#include "KitFixture.h"

#include "component/VzAnimation.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"

namespace kit {
namespace {

// Gives the label tests the shared kit fixture under a suite name of their own.
class TextTest : public KitTest {};

TEST_F(TextTest, MarkupSizesScaleByTheContentFactor) {
    // Input markup and what it must become at a factor. The size is multiplied and rounded, so 15
    // * 1.5 = 22.5 becomes 23. The quote style is preserved, and an upper case SIZE or a value
    // that is no number is left as it stands.
    struct Case {
        float factor;
        const char* in;
        const char* out;
    } cases[] = {
        {1.5f, "<font size='20'>a</font>", "<font size='30'>a</font>"},
        {1.5f, "<font size='15'>a</font>", "<font size='23'>a</font>"},
        {1.5f, "<font SIZE='20'>a</font>", "<font SIZE='20'>a</font>"},
        {1.5f, "<font size='20'>a</font><font size=\"30\">b</font>", "<font size='30'>a</font><font size=\"45\">b</font>"},
        {1.5f, "<font size='big'>a</font>", "<font size='big'>a</font>"},
        {1.0f, "<font size='15'>a</font>", "<font size='15'>a</font>"},
    };
    for (const Case& k : cases) EXPECT_EQ(VzLabel::scaleMarkupSizes(k.in, k.factor), k.out) << k.in;

    // Sets the content factor to 1.5 before the markup is given, because the sizes are scaled when
    // setHtmlText stores them: text() returns 30, not the 20 passed in.
    rt->stage().setViewport({0, 0, 1366 * 1.5f, 768 * 1.5f});
    auto l = std::make_shared<VzLabel>();
    l->setHtmlText("<font size='20'>x</font>");
    EXPECT_EQ(l->text(), "<font size='30'>x</font>");
    EXPECT_TRUE(l->m_TextField().isHtmlText());
    EXPECT_EQ(l->fontName(), "") << "markup keeps the empty font name";

    auto copy = std::make_shared<VzLabel>();
    // The source already holds the scaled 30. Sending it through setHtmlText again would make it
    // 45.
    copy->clone(*l);
    EXPECT_EQ(copy->text(), "<font size='30'>x</font>") << "a clone is not scaled again";
    EXPECT_TRUE(copy->m_TextField().isHtmlText());

    // A clone of an empty left-aligned template (a row template's caption)
    // aligns the text it is given later as the template would.
    auto caption = std::make_shared<VzLabel>();
    // Alignment is set while there is no text, so it has to survive both the clone and the later
    // setText. It is checked on the label and on the inner field, which each carry a value.
    caption->setHVAlign("left");
    auto row = std::make_shared<VzLabel>();
    row->clone(*caption);
    row->setText("name");
    EXPECT_EQ(row->hAlign(), caption->hAlign());
    EXPECT_EQ(row->m_TextField().hAlign(), caption->hAlign());
}

TEST_F(TextTest, PlainTextDefaultsAndEmptyTextDetaches) {
    auto l = std::make_shared<VzLabel>();
    l->setSize(100, 20);
    l->setText("hello");
    EXPECT_EQ(l->m_TextField().fontName(), "msyh");
    EXPECT_EQ(l->m_TextField().parent(), l.get());
    // Empty text takes the inner field off the label; the field object itself remains and can
    // still be asked for its parent.
    l->setText("");
    EXPECT_EQ(l->m_TextField().parent(), nullptr);
    EXPECT_EQ(l->text(), "");
    // Set after the label was given a width of 100, so the last check shows that a horizontal auto
    // size overrides a width set earlier.
    l->setAutoSize(platform::TextAutoSize::Horizontal);
    l->setText("a much longer line of text");
    EXPECT_EQ(l->width(), l->m_TextField().width()) << "the label follows its field";
}

// A label or a mark's row with a tap listener is tapped where the player
// sees it: on the text, and for a tap area anywhere in its rectangle; a
// caption without a listener lets the tap through.
TEST_F(TextTest, TappedTextAndTapAreasTakeTheTapOverTheirWholeShape) {
    auto row = std::make_shared<VzPanel>();
    row->setSize(320, 50);
    auto caption = std::make_shared<VzLabel>();
    caption->setSize(270, 30);
    caption->setPosition(44, 10);
    caption->setText("refuse every invitation");
    row->addChild(caption);
    auto link = std::make_shared<VzLabel>();
    link->setSize(200, 30);
    link->setPosition(0, 100);
    link->setText("double experience");
    uiRoot->addChild(row);
    uiRoot->addChild(link);
    auto rowTaps = countTaps(*row), linkTaps = countTaps(*link);
    frame();
    // The middle of the caption in the row's coordinates, since the caption is the row's child: 44
    // + 270 / 2 = 179 and 10 + 30 / 2 = 25 with the sizes set above.
    const platform::Point onCaption{caption->x() + caption->width() / 2, caption->y() + caption->height() / 2};
    EXPECT_FALSE(tapThrough(*row, onCaption)) << "a plain panel is hit only where a child is drawn";
    row->setTouchesWholeArea(true);
    EXPECT_TRUE(tapThrough(*row, onCaption)) << "the caption is part of the tap area";
    // The caption begins at x 44 and y 10, so no child lies under (5, 5) and the hit comes from
    // the panel's own area.
    EXPECT_TRUE(tapThrough(*row, platform::Point{5, 5})) << "so is its empty corner";
    EXPECT_TRUE(tapThrough(*link));
    // Two, not three: the attempt made before setTouchesWholeArea reached no listener.
    EXPECT_EQ(*rowTaps, 2);
    EXPECT_EQ(*linkTaps, 1);
}

// A markup label keeps its own bounds: centred markup (the alert's message)
// sits in the middle of the label, not at its left.
TEST_F(TextTest, CentredMarkupStaysInTheMiddleOfTheLabel) {
    auto l = std::make_shared<VzLabel>();
    l->setSize(522, 225);
    l->setWordWrap(true);
    l->setHtmlText("<font size='24'>short</font>");
    // The inner field spans the full width of the label. If it shrank to the text, centring inside
    // it would leave the words at the left.
    EXPECT_FLOAT_EQ(l->m_TextField().width(), 522);
    const auto b = l->m_TextField().textBounds();
    // Stops here if nothing was laid out, since the centre of empty bounds would say nothing about
    // alignment.
    ASSERT_GT(b.width, 0);
    // The middle of the label is 522 / 2 = 261; the tolerance allows for glyph widths and
    // rounding.
    EXPECT_NEAR(b.x + b.width / 2, 261, 2);
    EXPECT_FLOAT_EQ(l->width(), 522);
}

// Plays an atlas of four small pictures on the fixture's clock, which moves when a test runs
// frames, so the times are exact and do not depend on the machine. make() returns a configured
// animation that has not been started, and watch() drives the clock itself while it samples.
class AnimationTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        loadAtlas("ui_a", {{"fx_1", 10, 10}, {"fx_2", 11, 10}, {"fx_3", 12, 10}, {"fx_4", 13, 10}});
    }
    std::shared_ptr<VzAnimation> make(int delay) {
        auto a = std::make_shared<VzAnimation>();
        // On the stage from the beginning, because an animation off the stage pauses.
        uiRoot->addChild(a);
        a->setAtlas("ui_a");
        // A name and a count of 4 stand for the frames fx_1 to fx_4 loaded in SetUp.
        a->setBgImage("fx", "4");
        a->setDelay(delay);
        return a;
    }
    // Frames shown, sampled every 10 ms for ms milliseconds.
    std::vector<std::pair<int64_t, std::string>> watch(VzAnimation& a, int64_t ms) {
        std::vector<std::pair<int64_t, std::string>> seen;
        const int64_t t0 = clock->nowMs();
        std::string last = a.currentFrame();
        seen.push_back({0, last});
        for (int64_t t = 0; t < ms; t += 10) {
            frame(10);
            // Changes alone are recorded, stamped with the time since the call. Sampling is every
            // 10 ms, so a change is seen at the first sample on or after it, and `last` is updated
            // in the same expression.
            if (a.currentFrame() != last) seen.push_back({clock->nowMs() - t0, last = a.currentFrame()});
        }
        return seen;
    }
};

TEST_F(AnimationTest, FramesFollowTheDelayAndLoop) {
    auto a = make(100);
    a->start();
    auto seen = watch(*a, 450);
    using P = std::pair<int64_t, std::string>;
    // Four frames of 100 ms make a loop of 400 ms, so the watch of 450 ms sees the wrap to fx_1
    // and ends before the next change.
    EXPECT_EQ(seen, (std::vector<P>{{0, "fx_1"}, {100, "fx_2"}, {200, "fx_3"}, {300, "fx_4"}, {400, "fx_1"}}));
}

TEST_F(AnimationTest, PlayOnceCompletesHidesAndKeepsItsHandle) {
    auto a = make(100);
    int done = 0;
    a->playOnce(true, [&] { ++done; });
    // Calling again without a handle must not clear the first one; the count of 1 below proves
    // that it is still called.
    a->playOnce(true); // no handle: the stored one stays
    a->setVisible(false);
    a->start();
    EXPECT_TRUE(a->visible()) << "start shows a hidden animation";
    // One pass lasts 4 * 100 = 400 ms. At 390 ms the last frame is still showing, and at 410 ms
    // the pass is over and the handle has run.
    runFor(390, 10);
    EXPECT_EQ(done, 0);
    runFor(20, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(a->visible());
    EXPECT_FALSE(a->running());
    // Longer than a further pass, so a second call of the handle would show here.
    runFor(500, 10);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimationTest, StopLeavesItVisibleAndEmptyAndOffStagePauses) {
    // With a delay of 0 a single frame() is enough to move to another picture, which lets the
    // checks below compare names after one frame.
    auto a = make(0);
    a->start();
    frame();
    const std::string before = a->currentFrame();
    a->removeFromParent();
    // Time passes while the animation has no parent, and none of it is made up later: the picture
    // changes again from the first frame back on the stage.
    runFor(100);
    EXPECT_EQ(a->currentFrame(), before) << "off the stage it pauses";
    uiRoot->addChild(a);
    frame();
    EXPECT_NE(a->currentFrame(), before);
    // Stopping empties the picture and the frame name but leaves the component visible, in
    // contrast to the end of playOnce(true), which hides it.
    a->stop();
    EXPECT_TRUE(a->visible());
    EXPECT_EQ(a->frameImage()->texture(), nullptr);
    EXPECT_EQ(a->currentFrame(), "");
}

// An atlas released while the animation runs shows an empty frame for each
// frame's time; the animation goes on and shows pictures again once the
// atlas is back.
TEST_F(AnimationTest, AReleasedAtlasShowsEmptyFramesAndTheAnimationGoesOn) {
    auto a = make(100);
    a->start();
    // At 150 ms the second frame is in the middle of its time, so the runs of 100 ms that follow
    // each contain one change.
    runFor(150, 10);
    ASSERT_NE(a->frameImage()->texture(), nullptr);
    assets->removeTextureAtlas("ui_a", true);
    runFor(100, 10);
    EXPECT_TRUE(a->running());
    EXPECT_EQ(a->frameImage()->texture(), nullptr) << "no last picture left standing";
    // The frame name keeps advancing while the texture is null, so progress can still be told from
    // the name when there is nothing to see.
    const std::string during = a->currentFrame();
    runFor(100, 10);
    EXPECT_NE(a->currentFrame(), during) << "the frames go on";
    loadAtlas("ui_a", {{"fx_1", 10, 10}, {"fx_2", 11, 10}, {"fx_3", 12, 10}, {"fx_4", 13, 10}});
    // Slightly longer than one frame's time, so a change falls inside it and the picture is taken
    // from the atlas that has returned.
    runFor(110, 10);
    EXPECT_NE(a->frameImage()->texture(), nullptr);
}

TEST_F(AnimationTest, StarTextBecomesFrameNames) {
    auto a = std::make_shared<VzAnimation>();
    a->setBgImage("fx", "5");
    // Keys start at 1 and match the number in the name. No atlas is needed, as this list is built
    // from the two texts alone.
    EXPECT_EQ(a->m_BgNames.size(), 5u);
    EXPECT_EQ(a->m_BgNames.at(5), "fx_5");
    // An empty count means a single frame whose name has no number added, and it replaces the five
    // names from before.
    a->setBgImage("solo", "");
    EXPECT_EQ(a->m_BgNames, (std::map<int, std::string>{{1, "solo"}}));
}

class PanelTest : public KitTest {};

TEST_F(PanelTest, FadeInShowsOnlyAtFullAlpha) {
    auto p = std::make_shared<VzPanel>();
    uiRoot->addChild(p);
    p->setVisible(false);
    p->setAlpha(0);
    // The panel stays hidden while its alpha rises and is shown at the end. The two runs put that
    // end between 950 and 1150 ms.
    p->fadeoutvisible(true);
    runFor(950, 50);
    EXPECT_FALSE(p->visible());
    runFor(200, 50);
    EXPECT_TRUE(p->visible());
    EXPECT_FLOAT_EQ(p->alpha(), 1);
    EXPECT_FALSE(p->fading());
}

TEST_F(PanelTest, PulseShowsRisesFallsAndHides) {
    auto p = std::make_shared<VzPanel>();
    uiRoot->addChild(p);
    p->setVisible(false);
    // Unlike the fade above, the pulse shows the panel at once, at alpha 0, so the rise itself can
    // be seen.
    p->fadeInToOut(25);
    EXPECT_TRUE(p->visible());
    EXPECT_FLOAT_EQ(p->alpha(), 0);
    float peak = 0;
    // Runs until the panel hides itself, with 120 frames of 5 ms, or 600 ms, as a limit so that a
    // pulse that never ends fails the checks instead of hanging. The peak of 1 must be met on a
    // drawn frame.
    for (int i = 0; i < 120 && p->visible(); ++i) {
        frame(5);
        peak = std::max(peak, p->alpha());
    }
    EXPECT_FLOAT_EQ(peak, 1);
    EXPECT_FALSE(p->visible());
    EXPECT_FALSE(p->fading());
    // Shown again by hand and left for 200 ms, to prove that nothing left over from the pulse
    // hides it a second time.
    p->setVisible(true);
    runFor(200);
    EXPECT_TRUE(p->visible());
}

} // namespace
} // namespace kit
