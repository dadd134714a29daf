// Total length selected over a full drawing (79,900 selected lines, circles,
// arcs and texts) beside one repaint of that drawing, in turns within the
// same loop: the command ends with that repaint anyway, so the ratio is the
// summing's own cost and must stay at most 1.2.
#include "display/redraw.h"
#include "model/object_table.h"

#include "bench_view.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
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

// The command over the whole drawing selected, and the repaint it ends with
// alone (the same drawing, nothing selected), in turns within one loop, so
// both meet the machine in the same state: the repaint runs on every core,
// and a busy spell that fell on one side alone would decide the ratio. Each
// is reported as its mean time per turn.
void BM_TotalLengthBesideRedraw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Drawing& d = full();
    const Routine total = d.s.routines.commands.at("speca3");
    double summed = 0, repainted = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.selectAll();
        state.ResumeTiming();
        const Clock::time_point t0 = Clock::now();
        total(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
        const Clock::time_point t1 = Clock::now();
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
        const Clock::time_point t2 = Clock::now();
        summed += std::chrono::duration<double, std::milli>(t1 - t0).count();
        repainted += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++turns;
    }
    bench::meanPerTurn(state, turns, {{"total_ms", summed}, {"redraw_ms", repainted}});
    state.SetLabel(d.s.ui.entry);
}
BENCHMARK(BM_TotalLengthBesideRedraw)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double ratio = times.counterRatio("BM_TotalLengthBesideRedraw", "total_ms", "redraw_ms");
        if (!bench::measured({ratio})) return 1;
        std::printf("total length of %d selected objects: %.2f times one redraw of the drawing (at most 1.2)\n",
                    ObjectTable::MaxObjects, ratio);
        return ratio <= 1.2 ? 0 : 1;
    });
}
