// The benchmarks judged by a ratio: a console reporter that keeps each
// benchmark's time per iteration, and the run that judges the ratios after it.
#pragma once

#include <QGuiApplication>

#include "brief.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Nanoseconds; of a benchmark run in repetitions, the fastest, which a
    // machine busy with other work disturbs least.
    std::map<std::string, double> perIteration;
    // By benchmark and counter: a benchmark that times two things in turns
    // reports each as a counter (the smallest over its repetitions).
    std::map<std::string, double> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type == Run::RT_Aggregate) continue;
            const double ns = r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMillisecond ? 1e6 : 1e3);
            keepLeast(perIteration, r.run_name.function_name, ns);
            for (const auto& [name, c] : r.counters)
                keepLeast(counters, r.run_name.function_name + "." + name, c.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Of one benchmark, its counter a over its counter b; -1 when it did not run.
    double counterRatio(const char* benchmark, const char* a, const char* b) const {
        const std::string name(benchmark);
        const auto x = counters.find(name + "." + a), y = counters.find(name + "." + b);
        return x == counters.end() || y == counters.end() || y->second <= 0 ? -1 : x->second / y->second;
    }
    static void keepLeast(std::map<std::string, double>& m, const std::string& name, double v) {
        auto [it, fresh] = m.emplace(name, v);
        if (!fresh && v < it->second) it->second = v;
    }
    // a's time over b's; -1 when either did not run.
    double ratio(const char* a, const char* b) const {
        const auto x = perIteration.find(a), y = perIteration.find(b);
        return x == perIteration.end() || y == perIteration.end() || y->second <= 0 ? -1 : x->second / y->second;
    }
};

// Of a benchmark that times several things in turns within one loop: each
// one's total, in milliseconds, as its mean per turn.
inline void meanPerTurn(benchmark::State& state, int64_t turns,
                        std::initializer_list<std::pair<const char*, double>> totals) {
    if (turns <= 0) return;
    for (const auto& [name, total] : totals) state.counters[name] = total / static_cast<double>(turns);
}

// False once a ratio could not be measured: even a brief run fails then.
inline bool& allMeasured() {
    static bool all = true;
    return all;
}

// True when every ratio was measured; a benchmark filtered out leaves its
// ratio missing, and the run then fails.
inline bool measured(std::initializer_list<double> ratios) {
    for (double r : ratios) {
        if (r < 0) {
            std::printf("no ratio: every benchmark must run (filter none out)\n");
            allMeasured() = false;
            return false;
        }
    }
    return true;
}

// Runs the benchmarks on the offscreen platform; `judge` prints the ratios
// from the reporter and returns the exit status (0 when they hold). A
// benchmark of the windows runs in a QApplication.
template <typename App = QGuiApplication, typename Judge>
int runJudged(int argc, char** argv, Judge judge) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);
    const int status = judged(judge(times), allMeasured());
    benchmark::Shutdown();
    return status;
}

} // namespace pel::bench
