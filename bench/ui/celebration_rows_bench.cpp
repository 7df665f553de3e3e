// The celebration hub's generic kind with 200 award rows: its reply of states
// only (the rows built by an earlier reply with definitions are reused)
// handed to the hub as the script channel hands it, against cutting the same
// payload into its fields alone, in the same run. Prints both and their
// ratio; the target is at most 4x.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "ui/yunhub/AwardDefs.h"
#include "ui/yunhub/YunCelebrationDialog.h"

using namespace client;

namespace {

constexpr int ROWS = 200;
constexpr double TARGET = 4.0;

std::string statesReply, fullReply;

void setUp()
{
    auto& rt = platform::Runtime::get();
    StageEngine::create(rt.clock()).start();
    AssetManager::Services s;
    s.clock = &rt.clock();
    s.applicationDir = CLIENT_SOURCE_DIR;
    s.userStorageDir = std::filesystem::temp_directory_path() / "celebration_rows_bench_user";
    s.storageDir = std::filesystem::temp_directory_path() / "celebration_rows_bench_storage";
    s.platformFolder = "assets/res_and";
    AssetManager::create(s);
    auto root = platform::Sprite::create(), top = platform::Sprite::create(), over = platform::Sprite::create();
    rt.stage().addChild(root);
    rt.stage().addChild(over);
    rt.stage().addChild(top);
    VzUIManager::InitUI(root, 1366, 768, top, over);
    std::ifstream in(std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/config/tables.bdf", std::ios::binary);
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BdfManager::loadContainer("tables", bytes);
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    // Kind 2 of the sample table: a generic kind. Every third row done, the
    // rest claimable or not yet, as a day-by-day kind looks mid-event.
    std::string head = "2+3+0", states, defs;
    for (int i = 1; i <= ROWS; ++i) {
        states += "+" + std::to_string(i) + "=" + std::to_string(i % 3);
        defs += "+" + std::to_string(i) + "-lq-" + std::to_string(i) + "-第" + std::to_string(i) + "天-30001=10=1-10301=" +
                std::to_string(i % 5 + 1);
    }
    statesReply = head + states;
    fullReply = head + states + "+登录有礼&开服期间每日登录即可领取对应天数的奖励" + defs;
}

YunCelebrationDialog& hub() { return YunCelebrationDialog::getme(); }

void applyStates() { hub().OnScriptMsg({statesReply}); }

void splitAlone()
{
    auto f = award::splitPayload(statesReply);
    benchmark::DoNotOptimize(f);
}

void BM_SplitAlone(benchmark::State& state)
{
    for (auto _ : state) splitAlone();
}
BENCHMARK(BM_SplitAlone)->Unit(benchmark::kMicrosecond);

void BM_StatesOnRowsReused(benchmark::State& state)
{
    for (auto _ : state) applyStates();
}
BENCHMARK(BM_StatesOnRowsReused)->Unit(benchmark::kMicrosecond);

// Median time of one call over 41 rounds of 50 calls, the two sides
// interleaved so that both see the same machine load.
template <class F> double roundUs(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 50;
}

} // namespace

int main(int argc, char** argv)
{
    setUp();
    YunCelebrationDialog& d = hub();
    d.OnScriptMsg({"0+2"});
    d.OnScriptMsg({fullReply});
    if (d.rows("2").size() != size_t(ROWS)) {
        std::fprintf(stderr, "the sample layout or table lacks the generic kind: %zu rows\n", d.rows("2").size());
        return 2;
    }
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::vector<double> base, full, ratios;
    for (int r = 0; r < bench::rounds(41); ++r) {
        const double b = roundUs(splitAlone);
        const double a = roundUs(applyStates);
        base.push_back(b);
        full.push_back(a);
        ratios.push_back(a / b);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double ratio = median(ratios);
    const bool held = bench::measured(median(base), median(full));
    std::printf("\na reply of %d state fields on %d rows, median of 41 interleaved rounds\n", ROWS, ROWS);
    std::printf("splitting the payload alone        %.1f us\n", median(base));
    std::printf("the hub applying it (rows reused)  %.1f us\n", median(full));
    std::printf("ratio                              %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    std::fflush(stdout);
    if (YunCelebrationDialog::instance) YunCelebrationDialog::instance->Close();
    YunCelebrationDialog::resetStores();
    VzUIManager::reset();
    AssetManager::reset();
    StageEngine::reset();
    platform::Runtime::reset();
    return bench::verdict(held, ratio <= TARGET);
}
