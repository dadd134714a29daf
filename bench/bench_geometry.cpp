// The drawing functions do not slow down as the drawing grows: committing a
// circle and one frame of the 3pt. Arc rubber band over 79,000 visible
// objects, each beside the same over a drawing of one object, in a 1920 x
// 1080 drawing area, the fastest of several repetitions of each. Both ratios
// must stay at most 1.2.
#include "bench_view.h"
#include "display/redraw.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace pel;

namespace {

using bench::ViewHeight;
using bench::ViewWidth;
constexpr int32_t Crowded = 79000;

// Lines, circles and arcs spread over the whole view.
struct Drawing : bench::BenchView {
    explicit Drawing(int32_t objects) {
        std::mt19937 rng(99);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int32_t i = 0; i < objects; ++i) {
            DrawingObject& o = newRow(s);
            o.status = Status::On;
            o.colour = Colour::Aqua;
            o.layer = 1;
            o.kind = static_cast<int16_t>(i % 3 + 1);
            o.x1 = uni(300, ViewWidth - 300), o.y1 = uni(300, ViewHeight - 300);
            o.x2 = o.x1 + uni(-300, 300), o.y2 = o.y1 + uni(-300, 300);
            o.radius = uni(20, 250);
            o.startAngle = uni(0, 3), o.endAngle = uni(3, 6);
            commitNewRow(s);
        }
        UndoGroup{s}; // the rows so far are one undo step
        redrawAll(s);
        setOrtho(s, false);
        s.settings.orthoChosen = false;
    }
    void button(const char* name) { s.routines.commands.at(name)(s); }
    void press(float x, float y) { s.routines.events.pic1MouseDown(s, 1, 0, x, y); }
    void move(float x, float y) { s.routines.events.pic1MouseMove(s, 0, 0, x, y); }
};

Drawing& crowded() {
    static Drawing d(Crowded);
    return d;
}
Drawing& single() {
    static Drawing d(1);
    return d;
}

// A circle from its centre and a rim point; the row and its undo record are
// taken back after each, so every commit meets the same drawing.
void commitCircle(benchmark::State& state, Drawing& d) {
    d.button("funkc2");
    const int32_t next = d.s.objects.nextObjectIndex;
    const UndoRing ring = d.s.undo;
    float t = 0;
    for (auto _ : state) {
        t = t > 500 ? 0 : t + 1;
        d.press(9000 + t, 5000);
        d.press(9400 + t, 5300);
        benchmark::DoNotOptimize(d.pic.backing().constBits());
        d.s.objects.nextObjectIndex = next;
        d.s.undo.undoPosition = ring.undoPosition;
        d.s.undo.undoGroup = ring.undoGroup;
        d.s.undo.undoCursor = ring.undoCursor;
    }
}

// One move at the last point of a 3pt. Arc: the clean picture restored, the
// arc through the pointer and its line drawn.
void arcPreviewFrame(benchmark::State& state, Drawing& d) {
    d.button("funka3");
    d.press(8000, 6000);
    d.press(9000, 5200);
    float t = 0;
    for (auto _ : state) {
        t = t > 500 ? 0 : t + 1;
        d.move(10000 + t, 6000 - t);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

void BM_CommitCircleCrowded(benchmark::State& state) { commitCircle(state, crowded()); }
void BM_CommitCircleSingle(benchmark::State& state) { commitCircle(state, single()); }
void BM_ArcPreviewCrowded(benchmark::State& state) { arcPreviewFrame(state, crowded()); }
void BM_ArcPreviewSingle(benchmark::State& state) { arcPreviewFrame(state, single()); }
BENCHMARK(BM_CommitCircleCrowded)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 6>);
BENCHMARK(BM_CommitCircleSingle)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 6>);
BENCHMARK(BM_ArcPreviewCrowded)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 6>);
BENCHMARK(BM_ArcPreviewSingle)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 6>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double commit = times.ratio("BM_CommitCircleCrowded", "BM_CommitCircleSingle");
        const double preview = times.ratio("BM_ArcPreviewCrowded", "BM_ArcPreviewSingle");
        if (!bench::measured({commit, preview})) return 1;
        std::printf("circle commit over %d objects: %.2f times one over 1 object (at most 1.2)\n", Crowded, commit);
        std::printf("3pt. Arc preview frame over %d objects: %.2f times one over 1 object (at most 1.2)\n", Crowded,
                    preview);
        return commit <= 1.2 && preview <= 1.2 ? 0 : 1;
    });
}
