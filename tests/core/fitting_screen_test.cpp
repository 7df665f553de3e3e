// Screen fitting: the design stage widened or heightened to the screen, the
// whole stage shown centred, the desktop's fixed stage, a phone's one
// measurement, and window sizes that give no stage.
#include <cmath>
#include <limits>

#include "ShellFixture.h"
#include "core/ScreenFitting.h"

using namespace client;
using shelltest::ShellFixture;

TEST(FittingRule, StageSizesForScreens) {
    struct Case {
        double w, h;
        int stageW, stageH;
    } cases[] = {
        {2340, 1080, 1664, 768}, {2048, 1536, 1366, 1024}, {2560, 1600, 1366, 853},
        {1920, 1080, 1366, 768}, {1366, 768, 1366, 768},   {800, 1280, 1366, 2185},
        {1, 1, 1366, 1366},
    };
    for (const auto& c : cases) {
        const auto r = ScreenFitting::fit(c.w, c.h, false);
        ASSERT_TRUE(r.ok) << c.w << "x" << c.h;
        EXPECT_EQ(r.stageWidth, c.stageW) << c.w << "x" << c.h;
        EXPECT_EQ(r.stageHeight, c.stageH) << c.w << "x" << c.h;
        // The whole stage fits the screen and is centred.
        EXPECT_LE(r.viewport.width, c.w + 1e-3);
        EXPECT_LE(r.viewport.height, c.h + 1e-3);
        EXPECT_NEAR(r.viewport.x * 2 + r.viewport.width, c.w, 1e-2);
        EXPECT_NEAR(r.viewport.y * 2 + r.viewport.height, c.h, 1e-2);
        EXPECT_NEAR(r.viewport.width / r.stageWidth, r.viewport.height / r.stageHeight, 1e-4);
    }
}

TEST(FittingRule, DesktopKeepsTheDesignStageAndLetterboxes) {
    const auto r = ScreenFitting::fit(1920, 1200, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stageWidth, 1366);
    EXPECT_EQ(r.stageHeight, 768);
    EXPECT_FLOAT_EQ(r.viewport.x, 0);
    EXPECT_FLOAT_EQ(r.viewport.width, 1920);
    EXPECT_NEAR(r.viewport.y, (1200 - 768 * 1920.0 / 1366) / 2, 1e-2);
}

TEST(FittingRule, SizesThatGiveNoStageFallBack) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double w, h;
    } cases[] = {{0, 0}, {0, 768}, {1366, 0}, {-5, 400}, {nan, 700}, {inf, 700}};
    for (bool desktop : {false, true}) {
        for (const auto& c : cases) {
            const auto r = ScreenFitting::fit(c.w, c.h, desktop);
            EXPECT_FALSE(r.ok) << c.w << "x" << c.h;
            EXPECT_EQ(r.stageWidth, 1366);
            EXPECT_EQ(r.stageHeight, 768);
        }
    }
    // A sliver of a screen would ask a phone for a stage of billions of units.
    EXPECT_FALSE(ScreenFitting::fit(1e-9, 1e9, false).ok);
}

TEST_F(ShellFixture, DesktopFirstResizeOnlySetsTheStageLaterOnesLetterbox) {
    auto& brov = startToLogin("desktop", 1600, 900);
    auto& stage = rt().stage();
    // The first resize (when the start-up picture decoded) fixed the stage.
    EXPECT_EQ(stage.stageWidth(), 1366);
    EXPECT_EQ(stage.stageHeight(), 768);
    stage.resizeWindow(1920, 1200);
    EXPECT_EQ(Brov_Main::StageWidth, 1366);
    EXPECT_EQ(Brov_Main::StageHeight, 768);
    EXPECT_FLOAT_EQ(stage.viewport().width, 1920);
    EXPECT_NEAR(stage.viewport().y, (1200 - 768 * 1920.0 / 1366) / 2, 1e-2);
    EXPECT_EQ(brov.stagefullwidth(), 1920);
}

TEST_F(ShellFixture, PhoneMeasuresTheScreenOnceAndWidensTheStage) {
    auto& brov = startToLogin("android", 2048, 1536);
    auto& stage = rt().stage();
    EXPECT_EQ(Brov_Main::StageWidth, 1366);
    EXPECT_EQ(Brov_Main::StageHeight, 1024);
    EXPECT_EQ(stage.stageHeight(), 1024);
    EXPECT_EQ(brov.stagefullwidth(), 2048);
    // Later reports keep the measured screen.
    stage.resizeWindow(1000, 1000);
    EXPECT_EQ(Brov_Main::StageHeight, 1024);
    EXPECT_EQ(brov.stagefullheight(), 1536);
    // The background follows the fitted stage.
    EXPECT_FLOAT_EQ(Game::getme()->bagcgroundsprite()->height(), 1024);
}

TEST_F(ShellFixture, ZeroSizeWindowFallsBackWithoutCrash) {
    startToLogin("desktop", 1366, 768);
    auto& stage = rt().stage();
    stage.resizeWindow(1280, 720);
    const auto before = stage.viewport();
    stage.resizeWindow(0, 0);
    EXPECT_EQ(Brov_Main::StageWidth, 1366);
    EXPECT_EQ(Brov_Main::StageHeight, 768);
    EXPECT_FLOAT_EQ(stage.viewport().width, before.width);
    EXPECT_FLOAT_EQ(stage.viewport().height, before.height);
    rt().runFrames(5, 16); // frames go on
}

TEST_F(ShellFixture, PhoneStartedInAZeroSizeWindowStillLoads) {
    auto& brov = make("ios", 0, 0);
    brov.start();
    ASSERT_TRUE(runUntil([&] { return brov.gameStarted(); }));
    EXPECT_EQ(Brov_Main::StageWidth, 1366);
    EXPECT_EQ(Brov_Main::StageHeight, 768);
}
