// Timing and reporting shared by the benchmark programs: the best of several
// runs, and one line per comparison with its ratio to a reference.
#pragma once

#include <functional>

namespace bench {

// Milliseconds of the fastest of `reps` runs of `f`, after one run that warms
// caches (glyphs, allocations) unless `warmUp` is false.
double BestMilliseconds(int reps, const std::function<void()>& f, bool warmUp = true);

// Prints "name  ours  reference  ref  ratio r (at most limit)", marking a
// ratio over the limit; a limit of 0 prints the ratio alone.
void ReportRatio(const char* name, double ours, const char* refName, double ref, double limit = 0,
                 const char* unit = "ms");

// Makes the compiler treat everything `p` points to as read and written, so a
// reference loop's stores are really made rather than folded away.
inline void KeepMemory(const void* p) { asm volatile("" : : "r"(p) : "memory"); }

}  // namespace bench
