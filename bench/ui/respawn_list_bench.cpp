// The boss respawn list's per-frame work with 50 rows counting down (its
// frame listener, a tick of every row once a second) against an empty frame
// listener, over the same ten seconds of 60 frames a second on a manual
// clock, in the same run (interleaved rounds, medians). Prints both and the
// ratio; the target (our own) is at most 1.2x.
#include <benchmark/benchmark.h>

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

constexpr int ROWS = 50;
constexpr int FRAMES = 600; // ten seconds at 60 frames a second
constexpr double TARGET = 1.2;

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Interleaved rounds: the list's listener is taken off for the empty
    // round and put back (as the list registers it) for the list round.
    showList();
    StageEngine& e = StageEngine::getme();
    weizhibossinfoDialog* d = weizhibossinfoDialog::instance.get();
    const StageListenerKey key(d, 1);
    auto time = [](auto&& f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    std::vector<double> base, list;
    withList(); // warm
    for (int r = 0; r < 21; ++r) {
        e.removeStageEnterFrameListener(key);
        base.push_back(time(withEmptyListener));
        e.addStageEnterFrameListener(key, [d] { d->onFrame(); });
        list.push_back(time(withList));
    }
    const double b = medianOf(base), l = medianOf(list);
    const double ratio = l / b;
    std::printf("\n%d rows, %d frames (%d ticks), median of 21 rounds\n", ROWS, FRAMES, FRAMES * 16 / 1000);
    std::printf("empty frame listener   %.1f us (%.3f us a frame)\n", b, b / FRAMES);
    std::printf("respawn list           %.1f us (%.3f us a frame)\n", l, l / FRAMES);
    std::printf("ratio                  %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    return ratio <= TARGET ? 0 : 1;
}
