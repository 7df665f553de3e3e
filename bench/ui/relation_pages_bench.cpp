// The relations window's pages of a list of 500 entries: taking the list
// and building every page's rows and texts the way the window shows them
// (five rows a page, only that page's entries read), against copying the
// 500 entries (each a new record from its bytes), in the same run. Counter:
// ratio (pages over copying; target at most 10). The ratio is also measured
// interleaved (31 rounds, median) and printed at the end; the program exits
// with 1 when it is above 10.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "network/WireReader.h"
#include "ui/friend/SocialBits.h"
#include "ui/friend/StructDef/RelationRecords.h"

using namespace client;

namespace {

using Entries = std::vector<std::shared_ptr<stRelationInfo>>;

Entries makeEntries()
{
    Entries out;
    for (int i = 0; i < 500; ++i) {
        auto e = std::make_shared<stRelationInfo>();
        e->SetValue("szName", (i % 3 ? "[12区]好友" : "好友") + std::to_string(i));
        e->SetValue("dwLevel", 30 + i % 60);
        e->SetValue("btJob", 1 + i % 3);
        e->SetValue("btSex", 1 + i % 2);
        e->SetValue("guildname", i % 4 ? std::string("龙门客栈") : std::string());
        out.push_back(std::move(e));
    }
    return out;
}

size_t allPages(const Entries& list)
{
    const Entries kept = list; // what the window keeps of a reply
    size_t bytes = 0;
    for (int p = 1; p <= social::pageCount(kept.size()); ++p)
        for (const auto& row : social::pageRows(kept, p)) {
            const social::RowTexts t = social::textsOf(row);
            bytes += t.name.size() + t.level.size() + t.job.size() + t.guild.size() + t.face.size();
        }
    return bytes;
}

size_t copyEntries(const Entries& list)
{
    Entries copy;
    copy.reserve(list.size());
    for (const auto& e : list) copy.push_back(std::make_shared<stRelationInfo>(ByteSpan(e->GetData())));
    return copy.size();
}

double nsOf(auto&& fn, int reps)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void BM_RelationPages(benchmark::State& state)
{
    const Entries list = makeEntries();
    double copyNs = 0, pagesNs = 0;
    for (auto _ : state) {
        copyNs += nsOf([&] { benchmark::DoNotOptimize(copyEntries(list)); }, 1);
        pagesNs += nsOf([&] { benchmark::DoNotOptimize(allPages(list)); }, 1);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["copy_us"] = copyNs / n / 1000;
    state.counters["pages_us"] = pagesNs / n / 1000;
    state.counters["ratio"] = copyNs > 0 ? pagesNs / copyNs : 0;
}
BENCHMARK(BM_RelationPages)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const Entries list = makeEntries();
    std::vector<double> ratios;
    for (int round = 0; round < bench::rounds(31); ++round) {
        const double a = nsOf([&] { benchmark::DoNotOptimize(allPages(list)); }, 20);
        const double b = nsOf([&] { benchmark::DoNotOptimize(copyEntries(list)); }, 20);
        const double c = nsOf([&] { benchmark::DoNotOptimize(allPages(list)); }, 20);
        ratios.push_back((a + c) / 2 / b);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("relations pages of 500 entries / copying the entries: %.2fx (target at most 10x)\n", median);
    const bool held = bench::held(std::isfinite(median) && median > 0, "a side measured no time") &&
                      bench::held(copyEntries(list) == list.size(), "the baseline copied fewer entries than the list holds") &&
                      bench::held(allPages(list) > 0, "the pages showed no texts");
    return bench::verdict(held, median <= 10.0);
}
