// The guild warehouse grid: ten chunks of 60 items (first, eight middle,
// last) placed into the warehouse sheet of the sample layout with the job and
// points filters and the better-gear marks, against the same slots placed
// without them, in the same run. Every item passes the filters, so both
// place the same 600 item slots and the closing empty row. Prints both and
// their ratio; the target (our own) is at most 1.3x.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/myguildTemData.h"

using namespace client;

namespace {

constexpr int CHUNKS = 10, PER_CHUNK = 60;
constexpr double TARGET = 1.3;
// Warrior pieces of the sample item table (wear 60 and 65, 50 and 30 points).
constexpr int BASES[] = {10201, 10202};

std::vector<guildDialog::ItemList> chunks;

void setUp()
{
    auto& rt = platform::Runtime::get();
    StageEngine::create(rt.clock()).start();
    AssetManager::Services s;
    s.clock = &rt.clock();
    s.applicationDir = CLIENT_SOURCE_DIR;
    s.userStorageDir = std::filesystem::temp_directory_path() / "guild_warehouse_bench_user";
    s.storageDir = std::filesystem::temp_directory_path() / "guild_warehouse_bench_storage";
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
    auto me = std::make_shared<MainPlayer>();
    me->m_GuildJF = 1000;
    me->m_nGuildID = 5;
    Game::setMainPlayer(me);
    for (int c = 0; c < CHUNKS; ++c) {
        guildDialog::ItemList list;
        for (int i = 0; i < PER_CHUNK; ++i) {
            auto it = std::make_shared<stItem>();
            it->i64ItemID[0] = uint8_t(i);
            it->i64ItemID[1] = uint8_t(c);
            it->dwBaseID = BASES[i % 2];
            it->dwCount = 1;
            it->getbase();
            list.push_back(it);
        }
        chunks.push_back(std::move(list));
    }
}

guildDialog& dialog()
{
    guildDialog& d = guildDialog::getme();
    return d;
}

void placeAll(bool plain)
{
    guildDialog::plainSlots = plain;
    guildDialog& d = dialog();
    for (int c = 0; c < CHUNKS; ++c) d.setGuildPackLst(chunks[size_t(c)], c == 0 ? 0 : c == CHUNKS - 1 ? 2 : 1);
    benchmark::DoNotOptimize(d.placedSlots());
}

void BM_Plain(benchmark::State& state)
{
    for (auto _ : state) placeAll(true);
}
BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond);

void BM_FiltersAndMarks(benchmark::State& state)
{
    for (auto _ : state) placeAll(false);
}
BENCHMARK(BM_FiltersAndMarks)->Unit(benchmark::kMillisecond);

template <class F> double medianMs(F&& f)
{
    std::vector<double> t;
    for (int r = 0; r < bench::rounds(15); ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    setUp();
    guildDialog& d = dialog();
    d.selectTab(2);
    if (!d.getTouchSheet(137)) {
        std::fprintf(stderr, "the sample layout's warehouse grid (137) is missing\n");
        return 2;
    }
    placeAll(false);
    if (d.placedSlots() != CHUNKS * PER_CHUNK + guildDialog::GRID_COLUMNS) {
        std::fprintf(stderr, "the filters hid items: %d slots\n", d.placedSlots());
        return 2;
    }
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double base = medianMs([] { placeAll(true); });
    const double full = medianMs([] { placeAll(false); });
    const double ratio = full / base;
    std::printf("\n%d chunks of %d items, median of 15 rounds\n", CHUNKS, PER_CHUNK);
    std::printf("slots only                     %.2f ms\n", base);
    std::printf("slots + filters + marks        %.2f ms\n", full);
    std::printf("ratio                          %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    std::fflush(stdout);
    // Down in the order the kit's own tests take it down.
    if (guildDialog::instance) guildDialog::instance->Close();
    chunks.clear();
    Game::setMainPlayer(nullptr);
    VzUIManager::reset();
    AssetManager::reset();
    StageEngine::reset();
    platform::Runtime::reset();
    return bench::verdict(bench::measured(base, full), ratio <= TARGET);
}
