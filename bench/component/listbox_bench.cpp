// A list box of 100, 1,000 and 10,000 rows, all added in one frame: the
// burst relayouts once, and a frame of scrolling then costs the rows of the
// visible band, not the whole list, so the cost per frame stays flat as the
// rows grow.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "component/VzListBox.h"
#include "component/VzPanel.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"

namespace {

using namespace client;
using platform::TouchPhase;

struct World {
    explicit World(int rows) {
        platform::Runtime::reset();
        rt = &platform::Runtime::get();
        StageEngine::create(rt->clock()).start();
        rt->nativeFrameHandler = [] {
            StageEngine::getme().beginFrame();
            StageEngine::getme().runStageTimers();
        };
        list = std::make_shared<VzListBox>();
        list->setSize(300, 400);
        list->setMaxComCount(rows);
        auto tmpl = std::make_shared<VzPanel>();
        tmpl->setSize(300, 20);
        list->setTemplateClass<VzPanel>(tmpl);
        rt->stage().addChild(list);
        for (int i = 0; i < rows; ++i) list->Addcom();
        rt->runFrames(10, 16); // the one relayout follows the burst by 100 ms
        extent = float(rows) * 20 - 400;
        rt->stage().injectTouch(1, TouchPhase::Began, 150, 200);
    }
    ~World() {
        list->dispose();
        list.reset();
        platform::Runtime::reset();
        StageEngine::reset();
    }
    // One frame of the finger dragging the list, back and forth over its length.
    void scrollFrame() {
        const float y = -list->getContents()->y();
        if (y >= extent - 10) dir = 1;
        if (y <= 10) dir = -1;
        finger += float(dir) * 7;
        rt->stage().injectTouch(1, TouchPhase::Moved, 150, finger);
        rt->runFrames(1, 16);
    }

    platform::Runtime* rt = nullptr;
    std::shared_ptr<VzListBox> list;
    float extent = 0;
    float finger = 200;
    int dir = -1;
};

// Every repetition's cost per frame, by rows; the summary prints the median.
std::map<int, std::vector<double>> g_frameNs;
bool g_skipped = false; // a case stopped with an error: the run measured nothing there

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void BM_ListBoxScrollFrame(benchmark::State& state) {
    const int rows = int(state.range(0));
    World w(rows);
    if (w.list->relayoutCount() != 1) {
        state.SkipWithError("the burst of adds did not relayout exactly once");
        g_skipped = true;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        w.scrollFrame();
        ++frames;
    }
    const double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    if (frames) g_frameNs[rows].push_back(ns / double(frames));
    state.counters["relayouts"] = double(w.list->relayoutCount());
    state.counters["attached"] = double(w.list->getContents()->numChildren() - 1);
}
BENCHMARK(BM_ListBoxScrollFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ListBoxBurstRelayout(benchmark::State& state) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        World w(rows);
        benchmark::DoNotOptimize(w.list->relayoutCount());
        state.counters["relayouts"] = double(w.list->relayoutCount());
    }
}
BENCHMARK(BM_ListBoxBurstRelayout)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nscrolling frame cost by rows (one relayout per burst; median of the repetitions):\n");
    std::map<int, double> med;
    for (const auto& [rows, all] : g_frameNs) {
        med[rows] = median(all);
        std::printf("  %6d rows: %8.2f us per frame (%zu runs)\n", rows, med[rows] / 1000.0, all.size());
    }
    if (med.count(100) && med.count(10000) && med[100] > 0)
        std::printf("  10000 / 100 rows: %.2fx\n", med[10000] / med[100]);
    // No target of its own: the figures are the table's, so the run holds when
    // every case ran and one measured a frame.
    const bool held = bench::held(!g_skipped, "a case stopped with an error") &&
                      bench::held(!med.empty() && med.begin()->second > 0, "no scrolling frame was timed");
    return bench::verdict(held, true);
}
