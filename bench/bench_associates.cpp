// Associate preview speed, judged by a ratio measured in the same run: one
// mouse move of Place Associate with a 20-member associate (two members of
// every kind) in a table of 79,900 rows against the same move in a table
// holding only the associate. The preview passes over the whole table at
// every move, so that pass must stay small beside the drawing (at most 1.5).
#include "display/redraw.h"
#include "model/angles.h"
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

// Two members of each kind, about the reference point.
void addAssociate(AppState& s) {
    for (int copy = 0; copy < 2; ++copy) {
        const float d = copy * 300.0f;
        for (int16_t kind = Kind::Line; kind <= Kind::AngularDimension; ++kind) {
            DrawingObject& o = newRow(s);
            o.kind = static_cast<int16_t>(kind + 10);
            o.status = Status::Out;
            o.layer = 1;
            o.colour = Colour::Red;
            o.associateName = "door";
            o.x1 = d, o.y1 = 0, o.x2 = d + 400, o.y2 = -100, o.x3 = d + 400, o.y3 = -300;
            o.x4 = d, o.y4 = -300, o.x5 = d + 200, o.y5 = -350;
            o.radius = 200, o.arrowStyle = 1, o.arrowSize = 48, o.endAngle = 48;
            o.text = "Door 900", o.fontName = "Arial";
            switch (kind) {
            case Kind::Arc:
                o.x1 = d, o.y1 = 0, o.x2 = d + 200, o.y2 = 0, o.x3 = d - 200, o.y3 = 0, o.x4 = d, o.y4 = -200;
                o.startAngle = 0, o.endAngle = Pi;
                break;
            case Kind::Ellipse: o.x3 = 0.5f; break;
            case Kind::Text: o.x2 = 96, o.y2 = 0, o.startAngle = 0; break;
            case Kind::AngularDimension:
                o.arrowStyle = 48, o.lineStyle = 1, o.startAngle = 0, o.endAngle = HalfPi, o.textAngle = 45;
                break;
            default: break;
            }
            s.objects.nextObjectIndex += 1;
        }
    }
}

struct Drawing : bench::BenchView {
    explicit Drawing(int32_t rows) {
        std::mt19937 rng(2727);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int32_t i = 0; i < rows; ++i) {
            DrawingObject& o = newRow(s);
            o.kind = Kind::Line;
            o.status = Status::On;
            o.layer = 1;
            o.colour = Colour::Pens[i % 8];
            o.x1 = uni(0, ViewWidth), o.y1 = uni(0, ViewHeight);
            o.x2 = o.x1 + uni(-300, 300), o.y2 = o.y1 + uni(-300, 300);
            commitNewRow(s);
        }
        UndoGroup{s}; // the rows so far are one undo step
        addAssociate(s);
        redrawAll(s);
        s.currentAssociateName = "door";
        s.cmd.currentFunction = s.cmd.baseFunction = "Place Associate";
        s.cmd.step = 1;
        s.settings.associateScaleX = s.settings.associateScaleY = 1.5f;
        s.settings.associateRotation = 30 / DegreesPerRadian;
    }
    void moveOnce(int i) {
        const float x = 6000 + static_cast<float>(i % 50) * 40, y = 5000 + static_cast<float>(i % 30) * 30;
        s.routines.events.pic1MouseMove(s, 0, 0, x, y);
    }
};

void moves(benchmark::State& state, Drawing& d) {
    int i = 0;
    for (auto _ : state) {
        d.moveOnce(i++);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

void BM_PreviewAssociateAlone(benchmark::State& state) {
    static Drawing d(0);
    moves(state, d);
}
BENCHMARK(BM_PreviewAssociateAlone)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 3>);

void BM_PreviewAssociateFullTable(benchmark::State& state) {
    static Drawing d(ObjectTable::MaxObjects - 20);
    moves(state, d);
}
BENCHMARK(BM_PreviewAssociateFullTable)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double ratio = times.ratio("BM_PreviewAssociateFullTable", "BM_PreviewAssociateAlone");
        if (!bench::measured({ratio})) return 1;
        std::printf("an associate preview frame with %d rows: %.2f times one with the associate alone (at most 1.5)\n",
                    ObjectTable::MaxObjects, ratio);
        return ratio <= 1.5 ? 0 : 1;
    });
}
