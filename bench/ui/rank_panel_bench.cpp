// The activity rank panel under a stream of "guildwar" updates: a kind-1
// payload of 200 rows applied to the panel's reused rows (names without zone
// tags, scores read as numbers, labels set), against splitting the same
// payload into its fields and each row at "," alone, in the same run. Prints
// both and their ratio; the target (our own) is at most 4x.
#include <benchmark/benchmark.h>

#include "../ShortRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "component/VzUIManager.h"
#include "platform/Runtime.h"
#include "ui/active/ActRankInfoDialog.h"

using namespace client;

namespace {

constexpr int ROWS = 200;
constexpr double TARGET = 4.0;

constexpr const char* kLayout = R"({"dialog": {"rect": "0,170,300,330", "controls": [
 {"type":"panel","id":"10","rect":"0,0,260,330"},
 {"type":"panel","id":"11","parentid":"10","rect":"0,0,260,330"},
 {"type":"panel","id":"14","parentid":"10","rect":"0,64,260,48"},
 {"type":"label","id":"15","parentid":"14","rect":"106,0,140,24"},
 {"type":"label","id":"16","parentid":"14","rect":"106,24,140,24"},
 {"type":"listbox","id":"12","parentid":"10","rect":"10,112,240,212"},
 {"type":"panel","id":"13","parentid":"12","rect":"0,0,240,30"},
 {"type":"label","id":"2","parentid":"13","rect":"6,3,150,24"},
 {"type":"label","id":"3","parentid":"13","rect":"160,3,80,24"},
 {"type":"button","id":"17","rect":"261,120,28,80"}]}})";

// One push of the ranking: the own score and rank, then 200 rows, a few of
// whose scores move from push to push; names carry zone tags.
std::string payload(int push)
{
    std::string p = "16+" + std::to_string(860 + push) + "+4";
    for (int i = 0; i < ROWS; ++i)
        p += "+[" + std::to_string(i % 20) + "区]玩家" + std::to_string(i) + "," + std::to_string(5000 - i * 10 + (i % 17 == push % 17 ? 7 : 0));
    return p;
}

std::vector<std::string> cut(const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        out.emplace_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

size_t splitOnly(const std::string& p)
{
    size_t n = 0;
    for (const std::string& f : cut(p, '+')) n += cut(f, ',').size();
    return n;
}

std::shared_ptr<ActRankInfoDialog> panel()
{
    auto d = std::make_shared<ActRankInfoDialog>();
    VzUIManager::createdialog("actRankInfoBench", d, kLayout);
    d->setInfo(payload(0), ActRankInfoDialog::TYEP_MZRQ);
    return d;
}

template <class F> double medianUs(F&& f, int reps)
{
    std::vector<double> t;
    for (int r = 0; r < bench::rounds(31); ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < reps; ++k) f(k);
        t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / reps);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

std::vector<std::string>& pushes()
{
    static std::vector<std::string> p = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 17; ++i) out.push_back(payload(i));
        return out;
    }();
    return p;
}

void BM_Split(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(splitOnly(pushes()[size_t(k++ % 17)]));
}
BENCHMARK(BM_Split)->Unit(benchmark::kMicrosecond);

void BM_Update(benchmark::State& state)
{
    auto d = panel();
    int k = 0;
    for (auto _ : state) d->setInfo(pushes()[size_t(k++ % 17)], ActRankInfoDialog::TYEP_MZRQ);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    platform::Runtime::get();
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    auto d = panel();
    const double base = medianUs([](int k) { benchmark::DoNotOptimize(splitOnly(pushes()[size_t(k % 17)])); }, 20);
    const double full = medianUs([&d](int k) { d->setInfo(pushes()[size_t(k % 17)], ActRankInfoDialog::TYEP_MZRQ); }, 20);
    const double ratio = full / base;
    std::printf("\n%d rows a push, median of 31 rounds of 20 pushes\n", ROWS);
    std::printf("splitting alone %.1f us, applied to the panel's rows %.1f us: %.2fx (target at most %.1fx)\n", base, full,
                ratio, TARGET);
    const bool held = bench::measured(base, full) &&
                      bench::held(splitOnly(pushes()[0]) > size_t(ROWS), "the baseline split no rows") &&
                      bench::held(d->rowCount() == ROWS, "the panel shows fewer rows than the push holds");
    return bench::verdict(held, ratio <= TARGET);
}
