// Hide All, Display All and Hide/Display of one layer over a full drawing of
// 79,900 objects on two layers, each beside one repaint of the drawing it
// leaves: a layer command scans the table once and repaints, so each ratio
// must stay at most 1.2.
#include "display/redraw.h"
#include "files/layer_commands.h"
#include "full_drawing.h"

#include <QGuiApplication>

#include "brief.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace pel;

namespace {

// Layer 1 is working; every other object lies on this one.
constexpr int16_t OtherLayer = 2;

// The repaint benchmark's drawing, split over two layers.
struct TwoLayers : bench::FullDrawing {
    TwoLayers() : FullDrawing(ObjectTable::MaxObjects) {
        for (int32_t i = 2; i < s.objects.nextObjectIndex; i += 2) s.objects[i].layer = OtherLayer;
    }
};

TwoLayers& drawing() {
    static TwoLayers d;
    return d;
}

// The ratio of each command to the repaint of the drawing it leaves. The two
// are timed in turn within each iteration, so a busy machine slows both alike.
std::map<std::string, double>& ratios() {
    static std::map<std::string, double> r;
    return r;
}

using Clock = std::chrono::steady_clock;

// Runs `setup` untimed, then times `command` and one repaint of the drawing
// it left.
void commandBesideRepaint(benchmark::State& state, const char* name, void (*setup)(AppState&),
                          void (*command)(AppState&)) {
    TwoLayers& d = drawing();
    Clock::duration commandTime{}, repaintTime{};
    for (auto _ : state) {
        setup(d.s);
        const auto t0 = Clock::now();
        command(d.s);
        const auto t1 = Clock::now();
        redrawAll(d.s);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(d.pic.image().constBits());
        commandTime += t1 - t0;
        repaintTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double ratio = repaintTime.count() > 0 ? static_cast<double>(commandTime.count()) / repaintTime.count() : -1;
    state.counters["ratio"] = ratio;
    ratios()[name] = ratio;
}

void hideOther(AppState& s) { hideDisplayLayerClick(s, OtherLayer); }

void BM_HideAll(benchmark::State& state) { commandBesideRepaint(state, "Hide All", displayAllLayers, hideAllLayers); }
BENCHMARK(BM_HideAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(pel::bench::timing<2.0>);

void BM_DisplayAll(benchmark::State& state) {
    commandBesideRepaint(state, "Display All", hideAllLayers, displayAllLayers);
}
BENCHMARK(BM_DisplayAll)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(pel::bench::timing<2.0>);

void BM_HideOneLayer(benchmark::State& state) {
    commandBesideRepaint(state, "Hide/Display hiding one layer", displayAllLayers, hideOther);
}
BENCHMARK(BM_HideOneLayer)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(pel::bench::timing<2.0>);

void BM_ShowOneLayer(benchmark::State& state) {
    commandBesideRepaint(state, "Hide/Display showing one layer", hideAllLayers, hideOther);
}
BENCHMARK(BM_ShowOneLayer)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(pel::bench::timing<2.0>);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const char* judged[] = {"Hide All", "Display All", "Hide/Display hiding one layer",
                            "Hide/Display showing one layer"};
    int status = 0;
    for (const char* what : judged) {
        const auto it = ratios().find(what);
        if (it == ratios().end() || it->second < 0) {
            std::printf("%s: no ratio, every benchmark must run (filter none out)\n", what);
            status = 1;
            continue;
        }
        std::printf("%s over %d objects: %.2f times one repaint of the drawing it leaves (at most 1.2)\n", what,
                    ObjectTable::MaxObjects, it->second);
        if (it->second > 1.2) status = 1;
    }
    benchmark::Shutdown();
    return bench::judged(status, true);
}
