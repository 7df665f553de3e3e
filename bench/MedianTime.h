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

} // namespace bench
