#include <gtest/gtest.h>

#include <vector>

#include "engine/CheckImageHook.h"
#include "engine/StageEngine.h"
#include "platform/Clock.h"

using client::CheckImageHook;
using client::StageEngine;
using client::StageListenerKey;
using client::StageTimerData;
using client::platform::ManualClock;

namespace {

class StageTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = &StageEngine::create(clock);
        engine->start();
    }
    void TearDown() override { StageEngine::reset(); }

    // Runs frames of stepMs until totalMs has passed.
    void runFor(int64_t totalMs, int64_t stepMs = 16) {
        for (int64_t t = 0; t < totalMs; t += stepMs) frame(stepMs);
    }
    void frame(int64_t stepMs = 16) {
        clock.advance(stepMs);
        engine->beginFrame();
        engine->runStageTimers();
    }

    ManualClock clock{1000};
    StageEngine* engine = nullptr;
    int ownerA = 0, ownerB = 0;
};

TEST_F(StageTimerTest, CountdownWithRepeatsCallsEachCountOnceThenIsGone) {
    std::vector<int> counts;
    std::vector<int> shown;
    const StageListenerKey key(&ownerA);
    engine->addStageEnterFrameListener(key, [&](const StageTimerData& d) {
        counts.push_back(d.currentCount);
        shown.push_back(60 - d.currentCount);
        EXPECT_EQ(d.delay, 1000);
        EXPECT_EQ(d.repeatCount, 59);
    }, 1000, 59);

    runFor(990, 10);
    EXPECT_TRUE(counts.empty()) << "first call only once a whole interval has passed";
    runFor(70000);

    ASSERT_EQ(counts.size(), 59u);
    for (int i = 0; i < 59; ++i) EXPECT_EQ(counts[i], i + 1);
    EXPECT_EQ(shown.front(), 59);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_FALSE(engine->hasStageEnterFrameListener(key));
    EXPECT_EQ(engine->stageListenerCount(), 0u);
}

TEST_F(StageTimerTest, LastCallOfARepeatedTimerCarriesTheRepeatCount) {
    int calls = 0;
    bool sawLast = false;
    const StageListenerKey key(&ownerA);
    engine->addStageEnterFrameListener(key, [&](const StageTimerData& d) {
        ++calls;
        if (d.currentCount == d.repeatCount) {
            sawLast = true;
            // The notice label removes itself at its last call; that must be harmless.
            engine->removeStageEnterFrameListener(key);
        }
    }, 100, 40);
    runFor(10000);
    EXPECT_EQ(calls, 40);
    EXPECT_TRUE(sawLast);
    EXPECT_FALSE(engine->hasStageEnterFrameListener(key));
}

TEST_F(StageTimerTest, ReRegisteringFromItsOwnCallRestartsTheCount) {
    struct Case {
        const char* name;
        bool removeFirst;
    };
    for (const Case c : {Case{"remove then add", true}, Case{"add over itself", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int64_t, int>> calls; // (time, currentCount)
        const StageListenerKey key(&ownerA, 7);
        std::function<void(const StageTimerData&)> cb;
        cb = [&](const StageTimerData& d) {
            calls.emplace_back(clock.nowMs(), d.currentCount);
            // A queue of messages: each shown for three calls, then the next one starts afresh.
            if (d.currentCount == 3 && calls.size() <= 6) {
                if (c.removeFirst) engine->removeStageEnterFrameListener(key);
                engine->addStageEnterFrameListener(key, cb, 1000);
            }
        };
        const int64_t start = clock.nowMs();
        engine->addStageEnterFrameListener(key, cb, 1000);
        runFor(9500, 100);

        ASSERT_GE(calls.size(), 7u);
        const std::vector<int> expected{1, 2, 3, 1, 2, 3, 1};
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(calls[i].second, expected[i]) << "call " << i;
            EXPECT_EQ(calls[i].first - start, int64_t(1000) * int64_t(i + 1)) << "one interval apart, call " << i;
        }
        EXPECT_TRUE(engine->hasStageEnterFrameListener(key));
        engine->removeStageEnterFrameListener(key);
    }
}

TEST_F(StageTimerTest, AddingTwiceKeepsOneRegistrationAndRestartsItsCount) {
    std::vector<int> first, second;
    const StageListenerKey key(&ownerA);
    engine->addStageEnterFrameListener(key, [&](const StageTimerData& d) { first.push_back(d.currentCount); }, 500);
    runFor(1200, 100);
    ASSERT_EQ(first, (std::vector<int>{1, 2}));

    engine->addStageEnterFrameListener(key, [&](const StageTimerData& d) { second.push_back(d.currentCount); }, 300, 2);
    EXPECT_EQ(engine->stageListenerCount(), 1u);
    runFor(200, 100);
    EXPECT_TRUE(second.empty()) << "timed from the new registration";
    runFor(2000, 100);
    EXPECT_EQ(first.size(), 2u) << "the old callback is replaced";
    EXPECT_EQ(second, (std::vector<int>{1, 2}));
    EXPECT_FALSE(engine->hasStageEnterFrameListener(key));
}

TEST_F(StageTimerTest, RemovalDuringAPassTakesEffectAtOnce) {
    int aCalls = 0, bCalls = 0, cCalls = 0;
    const StageListenerKey a(&ownerA), b(&ownerB), c(&ownerB, 1);
    engine->addStageEnterFrameListener(a, [&] {
        ++aCalls;
        engine->removeStageEnterFrameListener(b);
        EXPECT_FALSE(engine->hasStageEnterFrameListener(b));
        // The disposing owner takes its other timers with it.
        engine->removeStageEnterFrameListeners(&ownerB);
        EXPECT_FALSE(engine->hasStageEnterFrameListener(c));
    });
    engine->addStageEnterFrameListener(b, [&] { ++bCalls; });
    engine->addStageEnterFrameListener(c, [&](const StageTimerData&) { ++cCalls; }, 0);
    frame();
    frame();
    EXPECT_EQ(aCalls, 2);
    EXPECT_EQ(bCalls, 0) << "removed before its turn in the pass";
    EXPECT_EQ(cCalls, 0);
    EXPECT_EQ(engine->stageListenerCount(), 1u);
}

TEST_F(StageTimerTest, PerFrameAndIntervalCallbacksAndRemovalOfUnknownKeys) {
    int perFrame = 0;
    std::vector<int> zeroDelay;
    engine->addStageEnterFrameListener(StageListenerKey(&ownerA), [&] { ++perFrame; });
    engine->addStageEnterFrameListener(StageListenerKey(&ownerB), [&](const StageTimerData& d) { zeroDelay.push_back(d.currentCount); }, 0);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(perFrame, 3);
    EXPECT_EQ(zeroDelay, (std::vector<int>{1, 2, 3}));

    engine->removeStageEnterFrameListener(StageListenerKey(&ownerA, 99)); // not registered: nothing happens
    EXPECT_FALSE(engine->hasStageEnterFrameListener(StageListenerKey(&ownerA, 99)));
    EXPECT_TRUE(engine->hasStageEnterFrameListener(StageListenerKey(&ownerA)));
}

TEST_F(StageTimerTest, AStoppedEngineCallsNothing) {
    int calls = 0;
    engine->addStageEnterFrameListener(StageListenerKey(&ownerA), [&](const StageTimerData& d) {
        ++calls;
        EXPECT_EQ(d.currentCount, calls);
    }, 1000);
    engine->stop();
    runFor(5000, 100);
    EXPECT_EQ(calls, 0);
    engine->start();
    frame();
    EXPECT_EQ(calls, 1) << "one call after the pause, no catching up";
    frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(StageTimerTest, FrameBudgetFieldsFollowTheFrames) {
    EXPECT_EQ(engine->averageFrameTime, 17) << "nominal 1000/60 before any frame";
    for (int i = 0; i < 40; ++i) frame(16);
    EXPECT_EQ(engine->averageFrameTime, 16);
    EXPECT_TRUE(engine->boFreeDraw);
    EXPECT_EQ(engine->nThisFrameTimeBeginAt, clock.nowMs());
    clock.advance(9);
    EXPECT_EQ(engine->frameElapsed(), 9);

    // One long hitch: the next frame has no spare time, but the budget of the
    // frames after it is not stretched to the hitch's length.
    frame(2000);
    EXPECT_FALSE(engine->boFreeDraw);
    EXPECT_LE(engine->averageFrameTime, 16 + 68 / 30 + 1);
    frame(16);
    EXPECT_TRUE(engine->boFreeDraw);

    // A device that keeps up only at 30 frames: the average follows it.
    for (int i = 0; i < 40; ++i) frame(33);
    EXPECT_EQ(engine->averageFrameTime, 33);
    EXPECT_FALSE(engine->boFreeDraw);

    engine->setFrameRate(30);
    frame(33);
    EXPECT_TRUE(engine->boFreeDraw);
    EXPECT_EQ(engine->averageFrameTime, 33);
}

TEST_F(StageTimerTest, IdleModeDrawsLessButKeepsTimersRunning) {
    int calls = 0;
    engine->addStageEnterFrameListener(StageListenerKey(&ownerA), [&] { ++calls; });
    EXPECT_FALSE(engine->noOperationMode);
    engine->noOperationMode = true;
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
        frame(16);
        if (engine->drawThisFrame()) ++drawn;
    }
    EXPECT_EQ(calls, 60);
    EXPECT_GE(drawn, 8);
    EXPECT_LE(drawn, 11);
    engine->noOperationMode = false;
    frame(16);
    EXPECT_TRUE(engine->drawThisFrame());
}

class Poller : public CheckImageHook {
public:
    int checks = 0;
    int stopAt = 3;

protected:
    void onCheckImage(const StageTimerData&) override {
        if (++checks == stopAt) stopCheckImage();
    }
};

TEST_F(StageTimerTest, CheckImagePollStopsWhenFoundOrWhenTheOwnerDies) {
    Poller found;
    found.startCheckImage();
    found.startCheckImage(); // already polling: still one registration
    EXPECT_EQ(engine->stageListenerCount(), 1u);
    runFor(2000);
    EXPECT_EQ(found.checks, 3);
    EXPECT_FALSE(found.isCheckingImage());

    {
        Poller dying;
        dying.startCheckImage();
        EXPECT_TRUE(dying.isCheckingImage());
    }
    EXPECT_EQ(engine->stageListenerCount(), 0u);
    runFor(500); // the sanitizer build catches a call into the dead object
}

} // namespace
