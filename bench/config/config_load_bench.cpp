// Start-up cost of the configuration data: reading the config containers and
// building every index of the configuration database, measured against a
// plain sequential read of the same bytes in the same run. Two sets: the
// sample config set, and the sample with a generated item table of 100,000
// rows. Counters: ratio (load and index time over the raw read, a single read
// of each file into a buffer sized once; target 3x or less for the 100,000
// rows; the program exits with 1 when it is missed),
// ns_per_row (load and index time per table row read).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <numeric>

#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "engine/BdfTestWriter.h" // tests/engine, on this target's include path
#include "platform/Files.h"

#include "../ShortRun.h"

using namespace client;
using namespace client::testing;
namespace fs = std::filesystem;

namespace {

const fs::path kSample = fs::path(CLIENT_SOURCE_DIR) / "assets" / "config";

fs::path largeItems() {
    static const fs::path path = [] {
        const fs::path p = fs::path(CLIENT_BINARY_DIR) / "bench_config" / "items100k.bdf";
        if (platform::fileExists(p)) return p;
        const char* names[] = {"id", "needid", "quality", "level", "wearlvl", "type", "sontype", "mission", "subtype",
                               "sex", "binding", "price", "sprice", "job", "need", "needlvl", "needtotalfram",
                               "effectid1", "suitid", "buffid", "skillid", "dura", "setno", "setcount", "setskill",
                               "scriptid", "integral", "strengeffectid", "needsc", "needfightscore", "maxcount", "icon",
                               "looks", "devotevalue", "recyclingexperience", "recyclingxuefu", "itemcolor",
                               "queryinfo", "nohole", "batchuse", "nodestory", "typeex", "coldtime", "shineshowid",
                               "lengthsize", "revielvl", "injectsoul", "strengmaxcount", "needdc", "needmc", "needys"};
        std::vector<BdfTestWriter::Column> cols;
        for (const char* n : names) cols.push_back(ICol(n));
        for (const char* n : {"name", "dropdescription", "backgrounddescription", "malltips", "namecolor", "dis", "dis2"})
            cols.push_back(TCol(n));
        const size_t ints = std::size(names);
        BdfTestWriter w;
        w.generatedTable("mydb_item_base_tbl", cols, 100000, [&](size_t i) -> BdfTestWriter::Row {
            std::vector<BdfTestWriter::Cell> row;
            row.reserve(cols.size());
            row.push_back(N(int64_t(100000 + i)));
            for (size_t k = 1; k < ints; ++k) row.push_back(N(int64_t((i * 31 + k * 7) % 1000)));
            row.push_back(T("装备" + std::to_string(i)));
            row.push_back(T("怪物掉落"));
            row.push_back(T(""));
            row.push_back(T(i % 10 ? "" : "商城热卖"));
            row.push_back(T(std::to_string(i % 7)));
            row.push_back(T("一件普通的装备,编号" + std::to_string(i % 500)));
            row.push_back(T(""));
            return row;
        });
        platform::writeFile(p, w.build());
        return p;
    }();
    return path;
}

std::vector<fs::path> sampleFiles() { return {kSample / "string.bdf", kSample / "tables.bdf"}; }

// The baseline's read: one read into a buffer sized once from the file's size.
std::optional<platform::Bytes> singleSizedRead(const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::error_code ec;
    platform::Bytes out(fs::file_size(path, ec));
    const size_t n = std::fread(out.data(), 1, out.size(), f);
    std::fclose(f);
    if (ec || n != out.size()) return std::nullopt;
    return out;
}

// The raw read: the files' bytes into memory, every byte touched once.
uint64_t rawRead(const std::vector<fs::path>& files) {
    uint64_t sum = 0;
    for (const auto& f : files) {
        auto b = singleSizedRead(f);
        if (!b) continue;
        const uint8_t* p = b->data();
        size_t n = b->size(), i = 0;
        uint64_t acc = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            acc += w;
        }
        for (; i < n; ++i) acc += p[i];
        sum += acc;
    }
    return sum;
}

bool loadAndIndex(const std::vector<fs::path>& files, const std::string& worldmap) {
    mydb_gamecfg::reset();
    BdfManager::reset();
    for (const auto& f : files) {
        auto b = platform::readFile(f);
        if (!b || !BdfManager::loadContainer(f.stem().string(), std::move(*b))) return false;
    }
    BdfManager::setGlobalString("string");
    return mydb_gamecfg::Init_mydb_cfg(worldmap);
}

size_t rowsRead() {
    size_t rows = 0;
    for (const auto& t : mydb_gamecfg::tableNames()) rows += BdfManager::ReadByteToObjectArrByName(t).size();
    return rows;
}

double g_largeRatio = 0; // the large set's last run

double run(benchmark::State& state, const std::vector<fs::path>& files) {
    const std::string worldmap = platform::readTextFile(kSample / "worldmap.xml").value_or("");
    using clock = std::chrono::steady_clock;
    double rawNs = 0, indexNs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        benchmark::DoNotOptimize(rawRead(files));
        const auto t1 = clock::now();
        const bool ok = loadAndIndex(files, worldmap);
        const auto t2 = clock::now();
        if (!ok) {
            state.SkipWithError("the config set does not load");
            break;
        }
        rawNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        indexNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    rows = rowsRead();
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["raw_us"] = rawNs / n / 1000;
    state.counters["index_us"] = indexNs / n / 1000;
    state.counters["ratio"] = rawNs > 0 ? indexNs / rawNs : 0;
    state.counters["ns_per_row"] = rows ? indexNs / n / double(rows) : 0;
    state.counters["rows"] = double(rows);
    mydb_gamecfg::reset();
    BdfManager::reset();
    return state.counters["ratio"];
}

void BM_SampleConfig(benchmark::State& state) { run(state, sampleFiles()); }
void BM_LargeItemTable(benchmark::State& state) {
    auto files = sampleFiles();
    files.push_back(largeItems());
    g_largeRatio = run(state, files);
}

// The cost of the first lookup of an item in the large table, the case the
// records built on demand exist for (a scan of the raw rows).
void BM_ItemFirstLookupLarge(benchmark::State& state) {
    auto files = sampleFiles();
    files.push_back(largeItems());
    const std::string worldmap = platform::readTextFile(kSample / "worldmap.xml").value_or("");
    loadAndIndex(files, worldmap);
    int64_t id = 100000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mydb_gamecfg::mydb_item_base_map_get(id));
        id = 100000 + (id - 100000 + 7919) % 100000;
    }
    mydb_gamecfg::reset();
    BdfManager::reset();
}

} // namespace

BENCHMARK(BM_SampleConfig)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargeItemTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemFirstLookupLarge)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!bench::held(g_largeRatio > 0, "the table measured no ratio")) return 1;
    std::printf("100,000 rows: load and index / one sized read: %.2fx (target at most 3x)%s\n", g_largeRatio,
                g_largeRatio <= 3 ? "  (target met)" : "  (OVER TARGET)");
    return bench::verdict(true, g_largeRatio <= 3);
}
