// The experience orb: digits, the flight to the bar's filled end, the fill
// through a queued level-up (the remainder two steps a frame), a plain gain, a landing
// without an amount, and the pause of a recycling answer without gain.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "ui/expaddedialog.h"
#include "ui/HudFrames.h"
#include "component/VzProgressBar.h"

using namespace client;

namespace kit {
namespace {

class Orb : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        expaddedialog::bar.value = [this] { return v; };
        expaddedialog::bar.max = [this] { return m; };
        expaddedialog::bar.set = [this](double a, double b) {
            v = a, m = b;
            shown.emplace_back(a, b);
        };
        expaddedialog::bar.end = [] { return std::pair{800, 700}; };
    }
    void TearDown() override {
        if (expaddedialog::instance) expaddedialog::instance->Close();
        expaddedialog::bar = {};
        control::m_boExpbloodpause = false;
        expaddedialog::m_boRunning = false;
        SocialTest::TearDown();
    }
    expaddedialog& orb() { return expaddedialog::getme(); }
    // Runs the orb to its fill and returns the bar values the fill set, then to its end.
    std::vector<std::pair<double, double>> fly() {
        runFor(2016);
        EXPECT_EQ(orb().phase(), expaddedialog::Phase::Flying);
        for (int i = 0; i < 100 && orb().phase() == expaddedialog::Phase::Flying; ++i) frame();
        EXPECT_EQ(orb().phase(), expaddedialog::Phase::Filling);
        shown.clear();
        for (int i = 0; i < 100 && orb().phase() == expaddedialog::Phase::Filling; ++i) frame();
        auto out = shown;
        for (int i = 0; i < 100 && expaddedialog::instance; ++i) frame(16);
        return out;
    }
    double v = 0, m = 0;
    std::vector<std::pair<double, double>> shown;
};

TEST_F(Orb, DigitsCentredAndTheFlightLandsAtTheBarsEnd)
{
    control::m_boExpbloodpause = true;
    orb().showfly(120);
    EXPECT_EQ(orb().digitPictures(), (std::vector<std::string>{"expad_num_1", "expad_num_2", "expad_num_0"}));
    auto row = orb().getPanel(2);
    std::vector<float> xs;
    for (const auto& c : row->children())
        if (auto d = std::dynamic_pointer_cast<VzComponent>(c)) {
            EXPECT_EQ(d->m_AtlasName, "ui_control") << "the HUD's atlas";
            EXPECT_FLOAT_EQ(d->y(), 2);
            xs.push_back(d->x());
        }
    // 24 apart, the row of three centred in the panel.
    const float left = (row->width() - 72) / 2;
    EXPECT_EQ(xs, (std::vector<float>{left, left + 24, left + 48}));
    EXPECT_TRUE(expaddedialog::m_boRunning);
    runFor(2016);
    for (int i = 0; i < 100 && orb().phase() == expaddedialog::Phase::Flying; ++i) frame();
    EXPECT_EQ(orb().phase(), expaddedialog::Phase::Filling);
    EXPECT_EQ(orb().y(), 700 - 96) << "the burst picture at the bar's end";
}

// The HUD's own bar: the orb lands at the point the HUD gives for its
// filled end, the bar's stage x plus value / maximum of its width.
TEST_F(Orb, TheOrbLandsAtTheFilledEndOfTheHudsBar)
{
    expaddedialog::bar = {};
    control& h = hud();
    ASSERT_TRUE(h.frames());
    h.frames()->setMyExpbar(500, 1000);
    auto b = h.getProgressbar(86);
    ASSERT_TRUE(b && b->width() > 0);
    const auto at = b->localToGlobal({0, 0});
    const int endX = int(at.x + 0.5f * b->width()), endY = int(at.y);
    EXPECT_EQ(h.getExpstageXY(), std::to_string(endX) + "," + std::to_string(endY));

    orb().showfly(50);
    runFor(2016);
    for (int i = 0; i < 100 && orb().phase() == expaddedialog::Phase::Flying; ++i) frame();
    ASSERT_EQ(orb().phase(), expaddedialog::Phase::Filling);
    EXPECT_EQ(orb().y(), endY - 96);
    for (int i = 0; i < 100 && orb().phase() == expaddedialog::Phase::Filling; ++i) frame();
    EXPECT_EQ(orb().x(), endX - 102) << "the orb follows the bar's end";
    EXPECT_EQ(h.frames()->getExpValue(), 500);
}

TEST_F(Orb, AQueuedLevelUpFillsTheRemainderTwoStepsAFrameThenTheNewLevel)
{
    v = 4000, m = 4500;
    control::m_boExpbloodpause = true;
    orb().showfly(800);
    hud().getExpValue(800); // the world handler's amount while paused
    hud().setUpExp(300, 5000);
    const auto fill = fly();
    // Frames 1 and 2 show 4000 and 4100; the third switches to 0 of 5000;
    // 0 and 100 follow, and the sixth ends on the landing pair.
    const std::vector<std::pair<double, double>> want = {{4000, 4500}, {4100, 4500}, {4200, 4500}, {0, 5000},
                                                         {0, 5000},    {100, 5000},  {200, 5000},  {300, 5000}};
    EXPECT_EQ(fill, want);
    EXPECT_FALSE(expaddedialog::instance) << "the orb ends after its burst";
    EXPECT_FALSE(expaddedialog::m_boRunning);
    EXPECT_FALSE(control::m_boExpbloodpause) << "the bar follows experience again";
}

TEST_F(Orb, APlainGainEndsOneStepAboveItsTrueValue)
{
    v = 1000, m = 100000;
    orb().showfly(1250);
    orb().getExpValue(1250);
    const auto fill = fly();
    ASSERT_FALSE(fill.empty());
    EXPECT_EQ(fill.front().first, 1000);
    EXPECT_EQ(fill[1].first, 1200) << "step 200";
    EXPECT_EQ(fill.back().first, 1000 + 1400);
}

TEST_F(Orb, WithoutAnAmountTheBarStaysWhereItStands)
{
    v = 2500, m = 9000;
    orb().showfly(10);
    const auto fill = fly();
    ASSERT_FALSE(fill.empty());
    EXPECT_EQ(fill.back(), (std::pair<double, double>{2500, 9000})) << "not 0 of 0";
}

TEST_F(Orb, ARecyclingAnswerWithoutGainOrNoAnswerReleasesTheBar)
{
    expaddedialog::pauseForRecycling();
    EXPECT_TRUE(control::m_boExpbloodpause);
    expaddedialog::recyclingAnswer(0);
    EXPECT_FALSE(control::m_boExpbloodpause);
    EXPECT_FALSE(expaddedialog::instance);

    expaddedialog::pauseForRecycling();
    runFor(4900, 100);
    EXPECT_TRUE(control::m_boExpbloodpause);
    runFor(300, 100);
    EXPECT_FALSE(control::m_boExpbloodpause) << "no answer: released after the timeout";
}

} // namespace
} // namespace kit
