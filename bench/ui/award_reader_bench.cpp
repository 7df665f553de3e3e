// Reading an event payload of 300 award definitions (head and state fields,
// then definitions of three award items each and a description) through the
// award reader and the definition cache, against cutting the same text at
// "+" alone, in the same run. Counter: ratio (reader over cutting; target at
// most 3). The ratio is also measured interleaved (41 rounds, median) and
// printed at the end; the program exits with 1 when it is above 3.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/yunhub/AwardDefs.h"

using namespace client;

namespace {

std::string makePayload()
{
    std::string p = "5+1800+0";
    for (int i = 0; i < 300; ++i) p += "+" + std::to_string(i % 3);
    for (int i = 0; i < 300; ++i)
        p += "+" + std::to_string(10 * i) + "-1001=" + std::to_string(i) + "=1-1002=5-" + std::to_string(2000 + i) + "=1=0";
    p += "+在线好礼+<font color='#ffcc00'>节日期间每日在线达到指定时间即可领取奖励</font>";
    return p;
}

std::vector<std::string> cutOnly(const std::string& p)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = p.find('+', from);
        out.emplace_back(p.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

// What a hub does with a reply: the fields, the definition start, the cache
// of the kind and every definition's award items.
size_t readAll(const std::string& p, award::DefinitionCache& cache)
{
    auto f = std::make_shared<const award::Fields>(award::splitPayload(p));
    const size_t begin = award::getAwardBegin(*f);
    cache.store("9", std::move(f), begin);
    size_t items = 0;
    for (const std::string& def : cache.get("9"))
        award::forEachPart(def, '-', [&items](std::string_view part) { items += size_t(award::AwardItem::parse(part).id != 0); });
    return items;
}

double nsOf(auto&& fn, int reps)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / reps;
}

void BM_AwardReader(benchmark::State& state)
{
    const std::string p = makePayload();
    award::DefinitionCache cache;
    double cutNs = 0, readNs = 0;
    for (auto _ : state) {
        cutNs += nsOf([&] { benchmark::DoNotOptimize(cutOnly(p)); }, 1);
        readNs += nsOf([&] { benchmark::DoNotOptimize(readAll(p, cache)); }, 1);
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cut_us"] = cutNs / n / 1000;
    state.counters["read_us"] = readNs / n / 1000;
    state.counters["ratio"] = cutNs > 0 ? readNs / cutNs : 0;
}
BENCHMARK(BM_AwardReader)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const std::string p = makePayload();
    award::DefinitionCache cache;
    std::vector<double> ratios;
    for (int round = 0; round < bench::rounds(41); ++round) {
        const double a = nsOf([&] { benchmark::DoNotOptimize(readAll(p, cache)); }, 50);
        const double b = nsOf([&] { benchmark::DoNotOptimize(cutOnly(p)); }, 50);
        const double c = nsOf([&] { benchmark::DoNotOptimize(readAll(p, cache)); }, 50);
        ratios.push_back((a + c) / 2 / b);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("award reader and cache / cutting at \"+\": %.2fx (target at most 3x)\n", median);
    const bool held = bench::held(std::isfinite(median) && median > 0, "a side measured no time") &&
                      bench::held(cutOnly(p).size() > 600, "the baseline cut no fields") &&
                      bench::held(readAll(p, cache) > 0, "the reader read no award items");
    return bench::verdict(held, median <= 3.0);
}
