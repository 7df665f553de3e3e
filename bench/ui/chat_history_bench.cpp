// Adding 10000 chat lines (a mix of the five channels and system lines) to
// the chat histories, the all slot and the channel slots with their limits,
// against appending the same records to a plain array, in the same run.
// Counter: ratio (histories over the array; target at most 5); the program
// exits with 1 when it is missed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/chatsystem/ChatLines.h"

#include "../ShortRun.h"

using namespace client;

namespace {

std::vector<chat::Record> makeLines()
{
    const int types[] = {chat::NEAR, chat::WORLD, chat::GUILD, chat::TEAM, chat::PRIVATE, chat::SYSTEM, chat::WORLD};
    std::vector<chat::Record> lines;
    for (int i = 0; i < 10000; ++i)
        lines.push_back({types[i % 7], "[12区]玩家" + std::to_string(i % 50), "第" + std::to_string(i) + "句话，来组队吧",
                         i % 7 == 4 ? "我自己" : "", {}});
    return lines;
}

double g_ratio = 0;

void BM_ChatHistories(benchmark::State& state)
{
    const auto lines = makeLines();
    double arrayNs = 0, historyNs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<chat::Record> plain;
        for (const auto& r : lines) plain.push_back(r);
        benchmark::DoNotOptimize(plain.data());
        const auto t1 = std::chrono::steady_clock::now();
        chat::Histories h;
        for (const auto& r : lines) h.add(r);
        benchmark::DoNotOptimize(h.slot(0).size());
        const auto t2 = std::chrono::steady_clock::now();
        arrayNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        historyNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["array_us"] = arrayNs / n / 1000;
    state.counters["histories_us"] = historyNs / n / 1000;
    g_ratio = arrayNs > 0 ? historyNs / arrayNs : 0;
    state.counters["ratio"] = g_ratio;
}
BENCHMARK(BM_ChatHistories)->MinTime(0.5);

} // namespace

int main(int argc, char** argv)
{
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!bench::held(g_ratio > 0, "the table measured no ratio")) return 1;
    std::printf("histories / plain array: %.2fx (target at most 5x)%s\n", g_ratio,
                g_ratio <= 5 ? "  (target met)" : "  (OVER TARGET)");
    return bench::verdict(true, g_ratio <= 5);
}
