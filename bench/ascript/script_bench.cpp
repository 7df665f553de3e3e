// The same scripts through the client's script front and through mujs, in one
// run, with the ratio per script (ours over mujs; target at most 2x), twice:
// with the run limits lifted, and under the client's default limits (steps,
// heap budget, and a dialog script's deadline on a real clock); then the
// lexer's and the parser's speed on a 2,000-line class file.
//
// The ratios come from interleaved rounds (ours, mujs, ours, ...; median of
// 15), so both sides see the same machine load. Each script is sized to run
// whole within the default step budget; the steps it used are printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
#include <mujs.h>
}

#include "ascript/Script.h"
#include "ascript/parse/Lex.h"
#include "ascript/parser/Budget.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Ops.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include "../ShortRun.h"

using namespace client;
using ascript::Value;

namespace {

// Written in the part both languages share: var, functions, counting loops,
// member calls only as whole statements.
struct Case {
    const char* name;
    const char* source;
    const char* call;
};
const Case kCases[] = {
    {"count", "function count(n) { var s = 0; for (var i = 0; i < n; i++) { s = s + i * 2 % 7 - (i & 3); } return s; }", "count(100000)"},
    {"recursion", "function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }", "fib(20)"},
    {"join", "function join(n) { var s = ''; for (var i = 0; i < n; i++) { s = s + 'ab' + i; } return s.length; }", "join(5000)"},
    {"arrays_objects",
     "function ao(n) { var a = []; var o = {}; for (var i = 0; i < n; i++) { a[i] = i; o['k' + (i % 16)] = a[i] + 1; } "
     "var t = 0; for (var j = 0; j < n; j++) { t = t + a[j] + o['k' + (j % 16)]; } var l = []; "
     "for (var k = 0; k < 1000; k++) { l.push(k); } return t + l.length; }",
     "ao(20000)"},
    // s.length, charAt and indexOf over a text of 20,000 characters: a
    // character read at each position, a search that finds it near by, and
    // one that runs to the text's end.
    {"text",
     "var big = ''; for (var b = 0; b < 2000; b++) { big = big + 'abcdefghi' + (b % 10); } big = big + 'z'; "
     "function text(n) { var t = 0; for (var i = 0; i < n; i++) { var k = i * 7 % 20000; var c = big.charAt(k); "
     "var p = big.indexOf(c, k); var q = big.indexOf('z'); t = t + big.length + p - k + q; } return t; }",
     "text(3000)"},
};

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Mujs {
    js_State* J = js_newstate(nullptr, nullptr, 0);
    ~Mujs() { js_freestate(J); }
    void load(const char* src)
    {
        if (js_dostring(J, src)) std::fprintf(stderr, "mujs could not load a script\n");
    }
    double run(const char* expr)
    {
        if (js_ploadstring(J, "[bench]", expr)) return -1;
        js_pushundefined(J);
        if (js_pcall(J, 0)) {
            js_pop(J, 1);
            return -1;
        }
        const double v = js_tonumber(J, -1);
        js_pop(J, 1);
        return v;
    }
};

platform::SteadyClock gClock;

// lifted: no bound but the nesting depths; otherwise the client's defaults,
// with the deadline of a dialog's script read from a real clock.
void setUp(bool lifted)
{
    ascript::Limits::current() = ascript::Limits{};
    if (lifted) {
        ascript::Limits::current().maxSteps = int64_t(1) << 40;
        ascript::Limits::current().maxHeapBytes = size_t(1) << 40;
        Script::setClock(nullptr);
    } else {
        Script::setClock(&gClock);
    }
    Script::reset();
    Script::init(nullptr);
    ascript::DeadlineScope dialog(ascript::Limits::current().dialogDeadlineMs);
    for (const Case& c : kCases) Script::execute(c.source);
}

double ours(const char* expr)
{
    ascript::DeadlineScope dialog(ascript::Limits::current().dialogDeadlineMs);
    try {
        return ascript::ops::toNumber(Script::execute("return " + std::string(expr) + ";"));
    } catch (const ascript::ScriptError& e) {
        std::printf("%s: %s\n", expr, e.what());
        return -1;
    }
}

// Whether each case gives mujs's result (what the run measures) and whether
// each stays within 2x of it (the target).
struct Ratios {
    bool same = true, met = true;
};

Ratios printRatios(bool lifted)
{
    setUp(lifted);
    Mujs m;
    for (const Case& c : kCases) m.load(c.source);
    Ratios out;
    std::printf("\nscript run times, ours against mujs (median of 15 interleaved rounds), %s\n",
                lifted ? "run limits lifted" : "the client's default limits (a dialog's deadline)");
    for (const Case& c : kCases) {
        std::vector<double> a, b;
        const double want = m.run(c.call);
        const double got = ours(c.call);
        if (want != got) {
            std::printf("%-16s results differ: ours %.17g, mujs %.17g\n", c.name, got, want);
            out.same = false;
        }
        for (int r = 0; r < bench::rounds(15); ++r) {
            double t0 = nowMs();
            ours(c.call);
            double t1 = nowMs();
            m.run(c.call);
            double t2 = nowMs();
            a.push_back(t1 - t0);
            b.push_back(t2 - t1);
        }
        const double ratio = median(a) / median(b);
        const long long steps = static_cast<long long>(ascript::RunState::current().steps);
        std::printf("%-16s ours %8.2f ms  mujs %8.2f ms  ratio %.2fx  %lld steps %s\n", c.name, median(a), median(b), ratio, steps,
                    ratio <= 2.0 ? "(target met)" : "(OVER TARGET: 2x)");
        out.met = out.met && ratio <= 2.0;
    }
    return out;
}

// The parsing figures.
void printParsing()
{
    setUp(true);

    // A 2,000-line class file.
    std::string cls = "package bench { import a.b.C; class Big {\n";
    int lines = 1;
    for (int i = 0; lines < 1999; ++i) {
        cls += "  public function f" + std::to_string(i) + "(a:int, b:String):int {\n";
        cls += "    var x:int = a * 2 + 0x1F - #ff; var s = 'text ' + b + \"" + std::to_string(i) + "\";\n";
        cls += "    if (x > 10 && s != null) { x = x - 1; } else { x += 2; } // note\n";
        cls += "    for (var k = 0; k < 3; k++) { x = x + k; } /* block */ return x;\n";
        cls += "  }\n";
        lines += 5;
    }
    cls += "} }\n";
    std::vector<double> lexMs, parseMs;
    size_t tokens = 0;
    for (int r = 0; r < bench::rounds(9); ++r) {
        const double t0 = nowMs();
        ascript::Lex lex(cls);
        const double t1 = nowMs();
        tokens = lex.words.size();
        ascript::GenTree t(cls);
        const double t2 = nowMs();
        lexMs.push_back(t1 - t0);
        parseMs.push_back(t2 - t1 - (t1 - t0));
    }
    std::printf("\nclass file of %d lines, %zu tokens: lexing %.2f ms (%.2f M tokens/s), lexing and parsing %.2f ms (%.2f M tokens/s)\n", lines + 1,
                tokens, median(lexMs), tokens / median(lexMs) / 1000.0, median(lexMs) + median(parseMs),
                tokens / (median(lexMs) + median(parseMs)) / 1000.0);
}

void BM_Ours(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    setUp(false);
    for (auto _ : state) benchmark::DoNotOptimize(ours(c.call));
    state.SetLabel(c.name);
}

void BM_Mujs(benchmark::State& state)
{
    const Case& c = kCases[state.range(0)];
    Mujs m;
    m.load(c.source);
    for (auto _ : state) benchmark::DoNotOptimize(m.run(c.call));
    state.SetLabel(c.name);
}

BENCHMARK(BM_Ours)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mujs)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    const Ratios lifted = printRatios(true);
    const Ratios defaults = printRatios(false);
    printParsing();
    if (!bench::held(lifted.same && defaults.same, "the two engines gave different results")) return 1;
    bench::initialize(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return bench::verdict(true, lifted.met && defaults.met);
}
