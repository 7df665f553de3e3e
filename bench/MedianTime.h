#pragma once
// The median of a number of timed calls, in microseconds: the benchmarks that
// print a ratio against a baseline measured in the same run time both sides
// with it, so one slow round on a loaded machine moves neither.
#include <algorithm>
#include <chrono>
#include <vector>

#include "ShortRun.h"

namespace bench {

template <class F> double medianUs(F&& f, int rounds = 31)
{
    std::vector<double> t;
    rounds = bench::rounds(rounds);
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        t.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Both sides of a ratio timed in interleaved rounds, each round `calls`
// calls of one side, in microseconds a call; the median of each side's
// rounds. The side that goes first swaps from round to round (baseline and
// client, then client and baseline), so neither always runs on what the
// other left in the caches; a stretch of load falls on both sides alike,
// and neither side's one fast or slow round decides the ratio.
struct Medians {
    double base = 0, full = 0;
    double ratio() const { return base > 0 ? full / base : 0; }
};

template <class B, class F> Medians interleavedMediansUs(B&& base, F&& full, int rounds = 41, int calls = 1)
{
    std::vector<double> b, f;
    rounds = bench::rounds(rounds);
    auto time = [calls](auto& fn) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < calls; ++k) fn();
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / calls;
    };
    for (int r = 0; r < rounds; ++r) {
        if (r % 2 == 0) {
            b.push_back(time(base));
            f.push_back(time(full));
        } else {
            f.push_back(time(full));
            b.push_back(time(base));
        }
    }
    std::sort(b.begin(), b.end());
    std::sort(f.begin(), f.end());
    return {b[b.size() / 2], f[f.size() / 2]};
}

} // namespace bench
