// Every pick and snap scans the whole drawing. Over the display benchmark's
// 79,900 objects, with a click where many lie within the aperture, a pick as
// Radial Dimension makes it (no toggle, no repaint) and each snap as a click
// of Line at step 2 runs it must each take at most 5 % of one repaint of that
// drawing, measured in the same run.
#include "full_drawing.h"
#include "model/modes.h"
#include "ratio_reporter.h"

#include "model/state.h"
#include "snapselect/pick.h"
#include "snapselect/snaps.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace pel;
using namespace pel::bench;

namespace {

FullDrawing& full() {
    static FullDrawing d(ObjectTable::MaxObjects);
    return d;
}

// In the middle of the view, where a few hundred objects lie within the
// 360-unit aperture.
constexpr float ClickX = 9600, ClickY = 5400;

void BM_Redraw(benchmark::State& state) {
    FullDrawing& d = full();
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0>);

void BM_PickRadialDimension(benchmark::State& state) {
    AppState& s = full().s;
    s.cmd.currentFunction = "Radial Dimension";
    s.cmd.step = 1;
    int found = 0;
    for (auto _ : state) {
        s.cmd.clickX = ClickX, s.cmd.clickY = ClickY;
        pickObject(s);
        found += s.cmd.pickedIndex > 0;
    }
    state.counters["found"] = found > 0;
}
BENCHMARK(BM_PickRadialDimension)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);

// A press of Line at its second point: the anchor set, the current point and
// the raw click at the press.
void snapAtLineStep2(benchmark::State& state, void (*snap)(AppState&)) {
    AppState& s = full().s;
    CommandState& c = s.cmd;
    c.currentFunction = "Line";
    setOrtho(s, false);
    for (auto _ : state) {
        c.step = 2;
        c.anchorX = 8700, c.anchorY = 4900;
        c.cursorX = c.clickX = ClickX;
        c.cursorY = c.clickY = ClickY;
        s.ui.parkedSnapCode = "sx";
        snap(s);
        benchmark::DoNotOptimize(c.cursorX);
    }
}

void BM_SnapPoint(benchmark::State& st) { snapAtLineStep2(st, snapPoint); }
void BM_SnapObject(benchmark::State& st) { snapAtLineStep2(st, snapObject); }
void BM_SnapIntersection(benchmark::State& st) { snapAtLineStep2(st, snapIntersection); }
void BM_SnapPercentage(benchmark::State& st) { snapAtLineStep2(st, snapPercentage); }
void BM_SnapPerpendicular(benchmark::State& st) { snapAtLineStep2(st, snapPerpendicular); }
void BM_SnapTangent(benchmark::State& st) { snapAtLineStep2(st, snapTangent); }
void BM_SnapMidpoint(benchmark::State& st) { snapAtLineStep2(st, snapMidpoint); }
BENCHMARK(BM_SnapPoint)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapObject)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapIntersection)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapPercentage)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapPerpendicular)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapTangent)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);
BENCHMARK(BM_SnapMidpoint)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<1.0>);

} // namespace

int main(int argc, char** argv) {
    return runJudged(argc, argv, [](const RatioReporter& times) {
        const char* const measuredOnes[] = {"BM_PickRadialDimension", "BM_SnapPoint",      "BM_SnapObject",
                                            "BM_SnapIntersection",    "BM_SnapPercentage", "BM_SnapPerpendicular",
                                            "BM_SnapTangent",         "BM_SnapMidpoint"};
        int status = 0;
        for (const char* name : measuredOnes) {
            const double ratio = times.ratio(name, "BM_Redraw");
            if (!measured({ratio})) return 1;
            std::printf("%s over %d objects: %.4f of one repaint (at most 0.05)\n", name + 3, ObjectTable::MaxObjects,
                        ratio);
            if (ratio > 0.05) status = 1;
        }
        return status;
    });
}
