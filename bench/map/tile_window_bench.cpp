// The map view's tile window while the main player walks across the demo
// map (80 x 80 cells, 18 x 13 tiles): the per-frame cost of the view's pass
// (scroll, tile window, tile loading and drawing) against the 16.7 ms frame,
// and the tile loads per cell walked, against the tiles that entered the
// window (each tile must be read once while it stays in the window). Run by
// hand in a release build (see bench/README.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/App.h"
#include "platform/Runtime.h"

using namespace client;
using Clock = std::chrono::steady_clock;

namespace {

// A walk of one cell per frame: along row 3 to the east edge, down 12 rows,
// back west, and so on to the bottom, then up the west edge again.
std::vector<std::pair<int, int>> serpentine() {
    std::vector<std::pair<int, int>> cells;
    int x = 0, y = 3;
    bool east = true;
    while (y < 80) {
        for (int i = 0; i < 80; ++i) cells.push_back({east ? i : 79 - i, y});
        x = east ? 79 : 0;
        for (int d = 1; d <= 12 && y + d < 80; ++d) cells.push_back({x, y + d});
        y += 12;
        east = !east;
    }
    for (int yy = cells.back().second; yy >= 0; --yy) cells.push_back({cells.back().first, yy});
    return cells;
}

std::set<std::pair<int, int>> tilesOf(const gamemap::TileWindow& w) {
    std::set<std::pair<int, int>> out;
    for (int c = w.firstCol; c <= w.lastCol; ++c)
        for (int r = w.firstRow; r <= w.lastRow; ++r) out.insert({c, r});
    return out;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args(argv, argv + argc);
    args.push_back("--headless");
    platform::App app("tile_window_bench");
    if (!app.start(int(args.size()), args.data())) return 2;
    platform::Runtime& rt = app.runtime();
    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / "tile_window_bench";
    SystemUtil::create(config);
    StageEngine& engine = StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine.start();
    AssetManager::create(AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock()));

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    MainPlayer& me = Game::mainPlayer();
    me.m_nMapX = 0;
    me.m_nMapY = 3;
    bool ready = false;
    MapPackageLoad load(1000, 80 * 56, 80 * 40, {}, [&] { ready = true; });
    load.start();
    for (int i = 0; i < 2000 && !ready; ++i) rt.runFrames(1);
    if (!ready) {
        std::fprintf(stderr, "the demo map's package did not load\n");
        return 1;
    }

    const auto walk = serpentine();
    bool ok = true;
    for (int round = 0; round < 3; ++round) {
        me.m_nMapX = walk.front().first;
        me.m_nMapY = walk.front().second;
        map.m_boNeedToDraw = map.m_boRedrawAll = true;
        map.update();
        std::vector<double> plainUs, loadingMs; // frames without and with tile reads
        const int64_t loadsBefore = map.tileLoads();
        auto shown = tilesOf(map.tileWindow());
        int64_t entered = 0;
        for (const auto& [x, y] : walk) {
            me.m_nMapX = x;
            me.m_nMapY = y;
            rt.manualClock()->set(rt.nowMs() + 16); // a frame of 16 ms: the budget is the frame's
            engine.beginFrame();
            const int64_t before = map.tileLoads();
            const auto t0 = Clock::now();
            map.update();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (map.tileLoads() == before)
                plainUs.push_back(ms * 1000);
            else
                loadingMs.push_back(ms);
            auto now = tilesOf(map.tileWindow());
            for (const auto& t : now)
                if (!shown.count(t)) ++entered;
            shown = std::move(now);
        }
        const int64_t loads = map.tileLoads() - loadsBefore;
        std::sort(plainUs.begin(), plainUs.end());
        std::sort(loadingMs.begin(), loadingMs.end());
        double sum = 0;
        for (double v : plainUs) sum += v / 1000;
        for (double v : loadingMs) sum += v;
        const double mean = sum / double(walk.size());
        std::printf("round %d: %zu cells walked, one a frame; view pass per frame: mean %.3f ms (%.2f%% of 16.7 ms)\n",
                    round + 1, walk.size(), mean, 100 * mean / 16.7);
        std::printf("         %zu frames only scrolling: median %.1f us, worst %.1f us\n", plainUs.size(),
                    plainUs[plainUs.size() / 2], plainUs.back());
        std::printf("         %zu frames reading tiles (a new column or row): median %.2f ms (%.0f%% of 16.7 ms), "
                    "worst %.2f ms (%.0f%%)\n",
                    loadingMs.size(), loadingMs[loadingMs.size() / 2], 100 * loadingMs[loadingMs.size() / 2] / 16.7,
                    loadingMs.back(), 100 * loadingMs.back() / 16.7);
        std::printf("         tile loads %lld, tiles that entered the window %lld, %.3f loads per cell walked%s\n",
                    (long long)loads, (long long)entered, double(loads) / double(walk.size()),
                    loads == entered ? "  (each tile read once while in the window)" : "  (LOADS DIFFER FROM ENTRIES)");
        ok = ok && loads == entered;
    }
    return ok ? 0 : 1;
}
