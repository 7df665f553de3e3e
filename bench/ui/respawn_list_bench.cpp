// The boss respawn list's per-frame work with 64 rows counting down (its
// frame listener, a tick of every row once a second) over ten seconds of 60
// frames a second on a manual clock: each frame is timed, and the frames in
// which the rows tick (about one a second; told by the rows' own countdown,
// every row one second less after the frame) are what the target is about: at most
// 0.5 ms such a frame (median over the rounds; the worst is printed). The
// frames between ticks and an empty frame listener over the same frames are
// printed beside it.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfTestWriter.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/copy/weizhibossinfoDialog.h"

using namespace client;

namespace {

constexpr int ROWS = 64;
constexpr int FRAMES = 600; // ten seconds at 60 frames a second
constexpr double TARGET_MS = 0.5; // a tick frame

constexpr const char* kLayout = R"({"dialog":{"rect":"0,45,262,206","controls":[
 {"type":"panel","id":10,"rect":"0,0,226,206"},
 {"type":"panel","id":16,"parentid":10,"rect":"0,0,226,34"},
 {"type":"label","id":17,"parentid":16,"rect":"0,3,226,28"},
 {"type":"panel","id":15,"parentid":10,"rect":"6,40,216,160"},
 {"type":"panel","id":12,"parentid":10,"rect":"0,0,216,31","visible":1},
 {"type":"label","id":13,"parentid":12,"rect":"4,2,110,28"},
 {"type":"label","id":14,"parentid":12,"rect":"118,2,98,28"},
 {"type":"button","id":11,"rect":"228,0,32,32"}]}})";

platform::ManualClock* clock_ = nullptr;

void tables()
{
    using namespace client::testing;
    BdfTestWriter w;
    std::vector<BdfTestWriter::Row> rows;
    for (int m = 0; m < ROWS; ++m)
        rows.push_back(std::vector{N(7000 + m), N(2001), N(2001), N(10 + m), N(20), T("boss" + std::to_string(m) + "_x")});
    w.table("clientdb_boss_tbl", {ICol("monid"), ICol("realmapid"), ICol("mapid"), ICol("X"), ICol("Y"), TCol("name")}, rows);
    BdfManager::loadContainer("tables", w.build());
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
}

void showList()
{
    auto& slot = weizhibossinfoDialog::instance;
    slot = std::make_shared<weizhibossinfoDialog>();
    slot->setDialogName("weizhibossinfoDialog");
    VzUIManager::createdialog("uiweizhiBossinfo", slot, kLayout);
    // Every boss far from due, so no row asks again during the run.
    std::string answer = "1";
    for (int m = 0; m < ROWS; ++m) answer += "+" + std::to_string(7000 + m) + "=" + std::to_string(100000 + m) + "=2001";
    slot->OnScriptMsg({answer});
}

// Ten seconds of frames with what is registered now.
void frames()
{
    StageEngine& e = StageEngine::getme();
    for (int f = 0; f < FRAMES; ++f) {
        clock_->advance(16);
        e.beginFrame();
        e.runStageTimers();
    }
}

int emptyOwner;

void withEmptyListener()
{
    StageEngine& e = StageEngine::getme();
    e.addStageEnterFrameListener(StageListenerKey(&emptyOwner, 1), [] {});
    frames();
    e.removeStageEnterFrameListener(StageListenerKey(&emptyOwner, 1));
}

void withList()
{
    if (!weizhibossinfoDialog::instance) showList();
    frames();
}

void BM_EmptyListener(benchmark::State& state)
{
    for (auto _ : state) withEmptyListener();
}
BENCHMARK(BM_EmptyListener)->Unit(benchmark::kMicrosecond);

void BM_RespawnList(benchmark::State& state)
{
    for (auto _ : state) withList();
}
BENCHMARK(BM_RespawnList)->Unit(benchmark::kMicrosecond);

double medianOf(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime& rt = platform::Runtime::get();
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    clock_ = rt.manualClock();
    if (!clock_) return 2;
    clock_->set(100000);
    StageEngine::create(rt.clock()).start();
    tables();
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Interleaved rounds: the list's listener is taken off for the empty
    // round and put back (as the list registers it) for the list round.
    showList();
    StageEngine& e = StageEngine::getme();
    weizhibossinfoDialog* d = weizhibossinfoDialog::instance.get();
    if (int(d->rows().size()) != ROWS) {
        std::fprintf(stderr, "the list shows %d rows, not %d: nothing measured\n", int(d->rows().size()), ROWS);
        return 1;
    }
    const StageListenerKey key(d, 1);
    auto time = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    // Frame by frame. A tick frame is one in which the rows counted down:
    // told by the rows themselves (every row's seconds one less after the
    // frame), not by the clock, since the list ticks a second after its own
    // last tick, whatever second the clock shows. A frame in which only some
    // rows moved is a fault of the list, and the run measured nothing.
    std::vector<double> tickMs, otherMs, base;
    std::vector<int> before(ROWS);
    int partial = 0;
    auto timedFrames = [&] {
        for (int f = 0; f < FRAMES; ++f) {
            for (int i = 0; i < ROWS; ++i) before[i] = d->rows()[i]->seconds();
            clock_->advance(16);
            const auto t0 = std::chrono::steady_clock::now();
            e.beginFrame();
            e.runStageTimers();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            int ticked = 0;
            for (int i = 0; i < ROWS; ++i) ticked += d->rows()[i]->seconds() == before[i] - 1;
            if (ticked != 0 && ticked != ROWS) ++partial;
            (ticked == ROWS ? tickMs : otherMs).push_back(ms);
        }
    };
    withList(); // warm
    for (int r = 0; r < bench::rounds(21); ++r) {
        e.removeStageEnterFrameListener(key);
        base.push_back(time(withEmptyListener));
        e.addStageEnterFrameListener(key, [d] { d->onFrame(); });
        timedFrames();
    }
    // Ten seconds of frames hold nine or ten ticks a round.
    const size_t expected = size_t(bench::rounds(21)) * (FRAMES * 16 / 1000);
    if (tickMs.size() < expected || partial != 0) {
        std::fprintf(stderr, "%zu tick frames of at least %zu, %d with only some rows counting down: nothing measured\n",
                     tickMs.size(), expected, partial);
        return 1;
    }
    const double tick = medianOf(tickMs), worst = *std::max_element(tickMs.begin(), tickMs.end());
    std::printf("\n%d rows, %d frames a round, %d rounds, %zu tick frames\n", ROWS, FRAMES, bench::rounds(21), tickMs.size());
    std::printf("empty frame listener   %.3f us a frame (median of rounds)\n", medianOf(base) / FRAMES);
    std::printf("frames between ticks   %.3f us (median)\n", medianOf(otherMs) * 1000);
    std::printf("tick frames            %.3f ms median, %.3f ms worst of %zu (target at most %.1f ms)%s\n", tick, worst,
                tickMs.size(), TARGET_MS, tick <= TARGET_MS ? "  (target met)" : "  (OVER TARGET)");
    return bench::verdict(bench::measured(medianOf(base), tick), tick <= TARGET_MS);
}
