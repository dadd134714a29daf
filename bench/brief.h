// A brief run, as the test suite runs every benchmark (PELMORA_BENCH_BRIEF=1):
// each benchmark once, so they all keep building and running. One iteration on
// a busy machine says nothing about speed, so a brief run prints its ratios
// without judging them; the full runs, judged, stay manual.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pel::bench {

inline bool briefRun() {
    static const bool brief = [] {
        const char* v = std::getenv("PELMORA_BENCH_BRIEF");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return brief;
}

// The timing of a benchmark in a full run, given where it is registered:
// `BENCHMARK(BM_X)->Apply(bench::timing<2.0>)`, or `timing<0.5, 6>` for the
// fastest of six repetitions. A brief run makes it one iteration, so a
// benchmark gets its timing only through here.
template <double MinSeconds, int Repetitions = 1>
void timing(benchmark::internal::Benchmark* b) {
    if (briefRun()) {
        b->Iterations(1);
        return;
    }
    b->MinTime(MinSeconds);
    if (Repetitions > 1) b->Repetitions(Repetitions);
}

// The exit status of a judged run: a brief run fails only when a ratio could
// not be measured at all.
inline int judged(int status, bool measured) {
    if (!briefRun() || !measured) return status;
    std::printf("a brief run: the ratios are not judged\n");
    return 0;
}

} // namespace pel::bench
