#pragma once
// The short run CI makes of every benchmark (CLIENT_BENCH_SHORT=1): a few
// rounds of each measurement, to show that the program still sets the client
// up as it runs and measures what it says. A target is a ratio or a time that
// a loaded machine moves, so a short run prints it but its exit code says only
// whether the run itself held (its set-up, its counts, both sides of a ratio
// doing their work); a full run exits with 1 when a target is missed too.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

inline bool shortRun()
{
    const char* v = std::getenv("CLIENT_BENCH_SHORT");
    return v && *v && std::strcmp(v, "0") != 0;
}

// The rounds of a measurement: n, or three in a short run.
inline int rounds(int n) { return shortRun() ? std::min(n, 3) : n; }

// A check of the run itself (its set-up, its counts, each side's work):
// prints what did not hold, for the exit code below.
inline bool held(bool ok, const char* what)
{
    if (!ok) std::fprintf(stderr, "the run measured nothing: %s\n", what);
    return ok;
}

// Both sides of a ratio measured a time.
inline bool measured(double base, double full)
{
    return held(std::isfinite(base) && std::isfinite(full) && base > 0 && full > 0, "a side measured no time");
}

// The exit code: 1 when the run itself did not hold (in a short run too), or
// when a full run missed its target; else 0.
inline int verdict(bool runHeld, bool targetMet)
{
    if (!runHeld) return 1;
    return targetMet || shortRun() ? 0 : 1;
}

// Google Benchmark's set-up from the command line; a short run times each of
// the table's cases for a millisecond (unless the command line says otherwise).
inline void initialize(int& argc, char** argv)
{
    static std::vector<char*> args;
    static std::string minTime = "--benchmark_min_time=0.001";
    args.assign(argv, argv + argc);
    if (shortRun()) args.insert(args.begin() + 1, minTime.data());
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
}

} // namespace bench
