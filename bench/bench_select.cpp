// Window Select over a window that holds all 79,900 objects of the display
// benchmark's drawing, and Accept of a Change of 15,000 selected objects in a
// drawing of 60,000, each beside one redraw of the drawing it leaves, in the
// same run. Both scan the whole table and then repaint, so each ratio must
// stay at most 1.2. Each time is the fastest of its repetitions, which other
// work on the machine disturbs least.
#include "full_drawing.h"
#include "ratio_reporter.h"
#include "snapselect/filter_dialog.h"
#include "snapselect/window_corners.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace pel;
using Drawing = bench::FullDrawing;

namespace {

// An operation timed alone: before each run the drawing is put back as it
// was, untimed.
void timeOperation(benchmark::State& state, Drawing& d, void (*prepare)(AppState&), void (*operation)(AppState&)) {
    for (auto _ : state) {
        state.PauseTiming();
        prepare(d.s);
        state.ResumeTiming();
        operation(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

// One redraw of the drawing the operation leaves.
void timeRedrawAfter(benchmark::State& state, Drawing& d, void (*prepare)(AppState&), void (*operation)(AppState&)) {
    prepare(d.s);
    operation(d.s);
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

Drawing& full() {
    static Drawing d(ObjectTable::MaxObjects);
    return d;
}

// Every object "on" again, the window around the whole drawing.
void prepareWindow(AppState& s) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) s.objects[i].status = Status::On;
    s.cmd.currentFunction = s.cmd.baseFunction = "Window Select";
    s.cmd.windowCornerX1 = -1000, s.cmd.windowCornerY1 = -1000;
    s.cmd.windowCornerX2 = 30000, s.cmd.windowCornerY2 = 30000;
}

void BM_WindowSelectAll(benchmark::State& state) { timeOperation(state, full(), prepareWindow, windowCornerClick); }
BENCHMARK(BM_WindowSelectAll)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 4>);

void BM_RedrawAllSelected(benchmark::State& state) { timeRedrawAfter(state, full(), prepareWindow, windowCornerClick); }
BENCHMARK(BM_RedrawAllSelected)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 4>);

constexpr int32_t ChangeDrawing = 60000;

Drawing& changeDrawing() {
    static Drawing d(ChangeDrawing);
    return d;
}

// The drawing as it was before the Change: every fourth object selected, the
// Change dialog open with a new colour and style.
void prepareChange(AppState& s) {
    s.objects.nextObjectIndex = ChangeDrawing + 1;
    for (int32_t i = 1; i <= ChangeDrawing; ++i) s.objects[i].status = i % 4 == 0 ? Status::Sel : Status::On;
    s.cmd.currentFunction = "Change";
    s.cmd.baseFunction = "Line";
    s.cmd.editHoldsSelection = true;
    s.ui.filter.caption = "Change Properties";
    s.ui.filter.visible = true;
    filterColourItem(s, 5);
    filterStyleItem(s, 1);
}

void BM_ChangeAccept(benchmark::State& state) {
    timeOperation(state, changeDrawing(), prepareChange, filterAccept);
    state.counters["copies"] = changeDrawing().s.objects.nextObjectIndex - 1 - ChangeDrawing;
}
BENCHMARK(BM_ChangeAccept)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 4>);

void BM_RedrawAfterChange(benchmark::State& state) {
    timeRedrawAfter(state, changeDrawing(), prepareChange, filterAccept);
}
BENCHMARK(BM_RedrawAfterChange)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 4>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double select = times.ratio("BM_WindowSelectAll", "BM_RedrawAllSelected");
        const double change = times.ratio("BM_ChangeAccept", "BM_RedrawAfterChange");
        if (!bench::measured({select, change})) return 1;
        std::printf("window select of %d objects: %.2f times one redraw of the drawing it leaves (at most 1.2)\n",
                    ObjectTable::MaxObjects, select);
        std::printf("change of 15,000 of %d objects: %.2f times one redraw of the drawing it leaves (at most 1.2)\n",
                    ChangeDrawing, change);
        return select <= 1.2 && change <= 1.2 ? 0 : 1;
    });
}
