// 300 live spell effects on a map headless, with the sample set's effect
// document and packs: flights homing on monsters (and their explosions),
// explosions in place, fire walls running through their ground phases and
// poison lying for seconds. Times the manager's per-frame work (update and
// budgeted drawing) as a share of a 16.7 ms frame, against the update pass
// alone measured in the same run, and checks the frame-budget rule on frames
// that have already used most of their time: drawing stops at the budget,
// the rest is drawn in later frames and no effect is lost.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "magicsystem/MagicManager.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace {

constexpr int kFrameMs = 16;
constexpr int kPerKind = 75; // flights, explosions, fire walls, poison: 300 in all

// The thread's own CPU time in milliseconds: what the frame's work used,
// whatever else the machine runs at the same time.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Frames advance the clock by kFrameMs; within a frame it runs with the
// thread's CPU time, so the budget test sees what the frame's work used and
// not how long a loaded machine kept the thread waiting.
class FrameClock final : public platform::Clock {
public:
    int64_t nowMs() const override { return frameBase_ + int64_t(threadCpuMs() - frameStartCpu_); }
    void nextFrame() {
        frameBase_ += kFrameMs;
        frameStartCpu_ = threadCpuMs();
    }

private:
    int64_t frameBase_ = 100000;
    double frameStartCpu_ = threadCpuMs();
};

struct World {
    FrameClock clock;
    std::shared_ptr<MainPlayer> me;
    std::vector<std::shared_ptr<Monster>> monsters;
    int temp = 0;
    uint64_t frame = 0;

    World() {
        StageEngine::create(clock);
        AssetManager::Services s;
        s.clock = &clock;
        s.applicationDir = CLIENT_SOURCE_DIR;
        s.userStorageDir = std::filesystem::temp_directory_path() / "magic_bench_user";
        AssetManager::create(s);
        pugi::xml_document doc;
        doc.load_file((std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/config/magicinfo.xml").c_str());
        MagicManager::loadMagicInfo(&doc);
        stUserSettingsEndecoder::settinginfo.boEfMusic(false);
        gamemap::getme().ensureCreatureLayers();
        me = std::make_shared<MainPlayer>();
        me->m_szTmpID = "1";
        me->m_nMapX = me->m_nMapY = 50;
        me->m_nDrawX = 50 * 56 + 28;
        me->m_nDrawY = 50 * 40 + 20;
        Game::setMainPlayer(me);
        for (int i = 0; i < 40; ++i) {
            auto m = std::make_shared<Monster>();
            m->m_szTmpID = std::to_string(1000 + i);
            m->m_nMapX = 42 + i % 16;
            m->m_nMapY = 44 + i / 4;
            m->setNewMapXY(m->m_nMapX, m->m_nMapY);
            m->m_nDrawX = float(m->m_nMapX * 56 + 28);
            m->m_nDrawY = float(m->m_nMapY * 40 + 20);
            CreatureManager::Add(m);
            monsters.push_back(m);
        }
        // Every pack read once, so the figures are those of a warm map.
        for (int i = 0; i < 200; ++i) step(16, true);
    }
    ~World() {
        MagicManager::reset();
        CreatureManager::resetForMapChange();
        Game::setMainPlayer(nullptr);
        gamemap::reset();
        AssetManager::reset();
        StageEngine::reset();
    }

    size_t live(int kind) const {
        size_t n = 0;
        auto& mm = MagicManager::getme();
        for (auto* list : {&mm.m_vMagicList, &mm.m_vGroundMagicList})
            for (auto& e : *list) {
                if (e->finished()) continue;
                const bool flight = e->nMagicId == 1006;
                if ((kind == 0 && flight) || (kind == 1 && e->nMagicId == 2001) || (kind == 2 && e->nMagicId == 303) ||
                    (kind == 3 && e->nMagicId == 1))
                    ++n;
            }
        return n;
    }

    // Keeps every kind at kPerKind live effects.
    void topUp() {
        auto& mm = MagicManager::getme();
        for (size_t n = live(0); n < kPerKind; ++n) {
            auto& m = monsters[(frame * 7 + n) % monsters.size()];
            mm.CreateMagic(1006, "1", m->m_szTmpID, m->m_nMapX, m->m_nMapY, me->m_nDrawX, me->m_nDrawY, 2);
        }
        for (size_t n = live(1); n < kPerKind; ++n) {
            auto& m = monsters[(frame * 3 + n) % monsters.size()];
            mm.CreateMagic(2001, "1", m->m_szTmpID, m->m_nMapX, m->m_nMapY, 0, 0, 2);
        }
        for (size_t n = live(2); n < kPerKind; ++n) mm.CreateGroundMagic(303, 40 + int(n % 20), 40 + int(n / 20), 2, ++temp);
        for (size_t n = live(3); n < kPerKind; ++n) mm.CreateGroundMagic(1, 40 + int(n % 20), 50 + int(n / 20), 10, ++temp);
    }

    // One frame: the effects' share of it starts `used` ms into the frame.
    void step(int used, bool draw) {
        clock.nextFrame();
        ++frame;
        auto& engine = StageEngine::getme();
        engine.averageFrameTime = kFrameMs;
        engine.nThisFrameTimeBeginAt = clock.nowMs() - used;
        topUp();
        const auto t0 = std::chrono::steady_clock::now();
        MagicManager::getme().UpdateMagic(clock.nowMs());
        const auto t1 = std::chrono::steady_clock::now();
        if (draw) MagicManager::getme().drawMagic();
        const auto t2 = std::chrono::steady_clock::now();
        updateUs = std::chrono::duration<double, std::micro>(t1 - t0).count();
        drawUs = std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    double updateUs = 0, drawUs = 0;
};

World* world = nullptr;

void BM_EffectFrame(benchmark::State& state) {
    for (auto _ : state) world->step(0, true);
    state.counters["live"] = double(world->live(0) + world->live(1) + world->live(2) + world->live(3));
}
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    World w;
    world = &w;
    benchmark::RunSpecifiedBenchmarks();

    // Medians over 1200 frames of the manager's two passes, measured in the
    // same frames, so both see the same machine load.
    std::vector<double> update, draw, frame;
    for (int i = 0; i < 1200; ++i) {
        w.step(0, true);
        update.push_back(w.updateUs);
        draw.push_back(w.drawUs);
        frame.push_back(w.updateUs + w.drawUs);
    }
    const double f = median(frame), u = median(update), d = median(draw);
    std::sort(frame.begin(), frame.end());
    const double worst = frame.back(), p99 = frame[frame.size() * 99 / 100];
    const size_t alive = w.live(0) + w.live(1) + w.live(2) + w.live(3);
    std::printf("\n%zu live effects: manager frame %.1f us = %.2f%% of a 16.7 ms frame (99th percentile %.1f us, "
                "worst %.1f us); update pass %.1f us, drawing %.1f us (drawing / update %.2fx)\n",
                alive, f, f / 16667.0 * 100, p99, worst, u, d, d / u);

    // The budget: frames whose other work has left the effects 1 ms, none, or
    // has overrun the budget already.
    auto& mm = MagicManager::getme();
    const uint64_t queued0 = mm.queuedCount, drawn0 = mm.drawnCount;
    int64_t worstEnd = 0;
    int framesWithQueue = 0, drewWhenSpent = 0;
    const int loaded = 600;
    for (int i = 0; i < loaded; ++i) {
        const int used = 12 + i % 3; // 13 ms is the budget: 1 ms left, none, or spent
        w.step(used, false);
        const uint64_t before = mm.drawnCount;
        const bool spent = StageEngine::getme().frameElapsed() > 13;
        mm.drawMagic();
        if (mm.drawnCount != before) {
            if (spent) ++drewWhenSpent;
            worstEnd = std::max(worstEnd, StageEngine::getme().frameElapsed());
        }
        if (!mm.mProcessMagicArray.empty() || !mm.mProcessGroundMagicArray.empty()) ++framesWithQueue;
    }
    // Then quiet frames until every queued effect was drawn.
    int drainFrames = 0;
    while ((!mm.mProcessMagicArray.empty() || !mm.mProcessGroundMagicArray.empty()) && drainFrames < 1000) {
        w.clock.nextFrame();
        StageEngine::getme().nThisFrameTimeBeginAt = w.clock.nowMs();
        mm.drawMagic();
        ++drainFrames;
    }
    const uint64_t queued = mm.queuedCount - queued0, drawn = mm.drawnCount - drawn0;
    // A draw starts only within the budget; the last one may end in the next millisecond.
    const bool held = drewWhenSpent == 0 && worstEnd <= 13 + 1 && queued == drawn;
    std::printf("budget: %d loaded frames (12, 13 or 14 of 13 ms used before the effects): drawing started in %d "
                "spent frames, ended at most %lld ms into a frame; %d frames left effects queued; %llu queued, %llu "
                "drawn, after %d more frames: %s\n",
                loaded, drewWhenSpent, (long long)worstEnd, framesWithQueue, (unsigned long long)queued,
                (unsigned long long)drawn, drainFrames, held ? "none lost, none over budget" : "LOST OR OVER BUDGET");
    benchmark::Shutdown();
    // Effects lost or never drawn are the run's own fault, in a short run too;
    // when a draw starts and ends is the machine's time.
    const bool ran = bench::held(alive > 0 && f > 0, "no live effects were timed") &&
                     bench::held(queued > 0 && queued == drawn, "queued effects were lost, or none was queued");
    return bench::verdict(ran, held);
}
