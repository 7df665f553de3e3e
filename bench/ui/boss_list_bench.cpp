// The boss hub's answer to a boss-list request with 500 entries (60 bosses in
// 30 name groups over several maps, a third of them respawning) on the live
// tab: read, sorted, grouped into rows with their travel links and the first
// row selected, against reading and sorting the answer alone, in the same
// run. Prints both and their ratio; the target (our own) is at most 3x.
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
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/DialogBits.h"
#include "ui/copy/bossChallengeDialog.h"
#include "../MedianTime.h"

using namespace client;

namespace {

constexpr int ENTRIES = 500;
constexpr int BOSSES = 60;
constexpr double TARGET = 3.0;

// The hub's list controls as its layout has them: the list, the row
// template with its button, the link row and the link template.
constexpr const char* kLayout = R"({"dialog":{"rect":"183,84,1000,600","controls":[
 {"type":"panel","id":20,"rect":"20,118,960,462"},
 {"type":"touchsheet","id":21,"parentid":20,"rect":"10,10,220,442"},
 {"type":"panel","id":22,"parentid":20,"rect":"10,10,210,60","visible":1},
 {"type":"button","id":23,"parentid":22,"rect":"0,0,210,56"},
 {"type":"panel","id":30,"parentid":20,"rect":"240,10,360,300"},
 {"type":"label","id":31,"parentid":20,"rect":"240,314,360,30"},
 {"type":"panel","id":32,"parentid":20,"rect":"240,352,360,90"},
 {"type":"panel","id":34,"parentid":20,"rect":"612,46,330,40"},
 {"type":"panel","id":35,"parentid":20,"rect":"612,46,160,36","visible":1},
 {"type":"label","id":36,"parentid":35,"rect":"0,0,160,36"}]}})";

void tables()
{
    using namespace client::testing;
    BdfTestWriter w;
    std::vector<BdfTestWriter::Row> monsters, rows;
    for (int m = 0; m < BOSSES; ++m) {
        const int id = 5000 + m;
        monsters.push_back(std::vector{N(id), T("boss" + std::to_string(m / 2) + "_" + std::to_string(m % 2)), N(10),
                                       T("30001#30002"), N(1 + (m * 37) % 90)});
        for (int map = 0; map < 5; ++map)
            rows.push_back(std::vector{N(id), N(1000 + map), N(1000 + map), N(10 + m), N(20 + map), T("map" + std::to_string(map)),
                                       N(10), N(3600)});
    }
    w.table("mydb_monster_tbl", {ICol("monid"), TCol("name"), ICol("dressid"), TCol("dropid"), ICol("level")}, monsters);
    w.table("clientdb_boss_tbl",
            {ICol("monid"), ICol("realmapid"), ICol("mapid"), ICol("X"), ICol("Y"), TCol("mapName"), ICol("dressid"),
             ICol("time")},
            rows);
    BdfManager::loadContainer("tables", w.build());
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
}

const std::string& answer()
{
    static const std::string a = [] {
        std::string s = "3";
        for (int i = 0; i < ENTRIES; ++i)
            s += "+" + std::to_string(5000 + (i * 7) % BOSSES) + "=" + std::to_string(i % 3 == 0 ? 600 : 0) + "=" +
                 std::to_string(1000 + i % 5);
        return s;
    }();
    return a;
}

bossChallengeDialog& hub()
{
    if (!bossChallengeDialog::instance) {
        bossChallengeDialog::requestOnBuild = false;
        bossChallengeDialog::instance = std::make_shared<bossChallengeDialog>();
        bossChallengeDialog::instance->setDialogName("bossChallengeDialog");
        VzUIManager::createdialog("ui_bossChallengedialog", bossChallengeDialog::instance, kLayout);
    }
    return *bossChallengeDialog::instance;
}

size_t g_read = 0; // the entries the baseline's last call read

void readAndSort()
{
    std::vector<BossEntry> e = bossChallengeDialog::readBossList(bits::cut(answer(), '+'));
    bossChallengeDialog::sortByLevel(e);
    g_read = e.size();
    benchmark::DoNotOptimize(e.data());
}

void wholeAnswer()
{
    hub().OnScriptMsg({answer()});
    benchmark::DoNotOptimize(hub().cells().size());
}

void BM_ReadAndSort(benchmark::State& state)
{
    for (auto _ : state) readAndSort();
}
BENCHMARK(BM_ReadAndSort)->Unit(benchmark::kMicrosecond);

void BM_WholeAnswer(benchmark::State& state)
{
    for (auto _ : state) wholeAnswer();
}
BENCHMARK(BM_WholeAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime::get();
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    tables();
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    wholeAnswer(); // warm
    const double base = bench::medianUs(readAndSort);
    const double full = bench::medianUs(wholeAnswer);
    const double ratio = full / base;
    std::printf("\n%d entries of %d bosses, live tab (%zu rows), median of 31 rounds\n", ENTRIES, BOSSES, hub().cells().size());
    std::printf("read + sort                     %.1f us\n", base);
    std::printf("read, sort, rows, links, select %.1f us\n", full);
    std::printf("ratio                           %.2fx (target at most %.1fx)%s\n", ratio, TARGET,
                ratio <= TARGET ? "  (target met)" : "  (OVER TARGET)");
    const bool held = bench::measured(base, full) && bench::held(g_read > 0, "the baseline read no entries") &&
                      bench::held(!hub().cells().empty(), "the hub made no rows");
    return bench::verdict(held, ratio <= TARGET);
}
