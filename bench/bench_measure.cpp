// Total length selected over a full drawing (79,900 selected lines, circles,
// arcs and texts) beside one repaint of that drawing, in the same run: the
// command ends with that repaint anyway, so the ratio is the summing's own
// cost and must stay at most 1.2.
#include "display/redraw.h"
#include "model/object_table.h"

#include "bench_view.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace pel;

namespace {

using bench::ViewHeight;
using bench::ViewWidth;

struct Drawing : bench::BenchView {
    Drawing() {
        std::mt19937 rng(1717);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const int16_t kinds[] = {Kind::Line, Kind::Line, Kind::Circle, Kind::Arc, Kind::Text};
        for (int32_t i = 0; i < ObjectTable::MaxObjects; ++i) {
            DrawingObject& o = newRow(s);
            o.kind = kinds[i % 5];
            o.layer = 1;
            o.colour = Colour::Pens[i % 8];
            o.lineStyle = static_cast<int16_t>(i % 5);
            o.x1 = uni(600, ViewWidth - 600), o.y1 = uni(600, ViewHeight - 600);
            o.x2 = o.x1 + uni(-500, 500), o.y2 = o.y1 + uni(-500, 500);
            o.radius = uni(40, 300);
            o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
            if (o.kind == Kind::Text) {
                o.x2 = 96, o.radius = 400, o.startAngle = 0;
                o.text = "Note 4";
                o.fontName = "Arial";
            }
            commitNewRow(s);
        }
        UndoGroup{s}; // the rows so far are one undo step
    }
    void selectAll() {
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) s.objects[i].status = Status::Sel;
    }
};

Drawing& full() {
    static Drawing d;
    return d;
}

void BM_TotalLengthSelected(benchmark::State& state) {
    Drawing& d = full();
    const Routine total = d.s.routines.commands.at("speca3");
    for (auto _ : state) {
        state.PauseTiming();
        d.selectAll();
        state.ResumeTiming();
        total(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
    state.SetLabel(d.s.ui.entry);
}
BENCHMARK(BM_TotalLengthSelected)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

// The repaint the command ends with: the same drawing, nothing selected.
void BM_Redraw(benchmark::State& state) {
    Drawing& d = full();
    deselectAll(d.s);
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double ratio = times.ratio("BM_TotalLengthSelected", "BM_Redraw");
        if (!bench::measured({ratio})) return 1;
        std::printf("total length of %d selected objects: %.2f times one redraw of the drawing (at most 1.2)\n",
                    ObjectTable::MaxObjects, ratio);
        return ratio <= 1.2 ? 0 : 1;
    });
}
