// Timing and reporting shared by the benchmark programs.
#include "bench/common/bench_timing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

// Timed runs follow one another and only the shortest is kept; with `reps` of 0 nothing is timed
// and 1e30 comes back.
double BestMilliseconds(int reps, const std::function<void()>& f, bool warmUp) {
    if (warmUp) f();
    double best = 1e30;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

void ReportRatio(const char* name, double ours, const char* refName, double ref, double limit, const char* unit) {
    // A reference of 0 or less gives ratio 0 instead of a division by zero. The limit is
    // inclusive: 30 against 20 is 1.50, which passes a limit of 1.5.
    const double ratio = ref > 0 ? ours / ref : 0.0;
    std::printf("%-44s %10.3f %-3s  %-40s %10.3f %-3s  ratio %6.2f", name, ours, unit, refName, ref, unit, ratio);
    if (limit > 0) std::printf(" (at most %.2f)%s", limit, ratio <= limit ? "" : "  OVER");
    std::printf("\n");
}

}  // namespace bench
