// Place Hatch from the closing click to the last append, on a boundary of 100
// edges with a pattern of lines and arcs drawn from a library of 1000 rows:
// a placement of about 20,000 rows beside appending those same rows with
// their undo records (at most 60 times as long), and the time per row of
// that placement beside one ten times smaller at a larger scale (at most 1.5).
#include "hatch/hatch_generate.h"
#include "hatch/hatch_work.h"
#include "hatch/place_hatch.h"
#include "model/angles.h"
#include "model/object_table.h"

#include "bench_view.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace pel;

namespace {

struct Hatching : bench::BenchView {
    Hatching() {
        HatchLibrary& lib = s.hatch;
        // Other patterns first, so gathering the chosen one reads them all.
        for (int32_t i = 0; i < HatchLibrary::Rows - 3; ++i) {
            HatchElement& e = lib.rows[static_cast<size_t>(i)];
            e.kind = Kind::Line, e.x2 = 10, e.repeatX = e.repeatY = 10;
            e.hatchName = "other" + std::to_string(i / 10);
        }
        auto add = [&lib](int32_t i, HatchElement e) {
            e.repeatX = 30, e.repeatY = 15, e.hatchName = "brick";
            lib.rows[static_cast<size_t>(i)] = e;
        };
        HatchElement course;
        course.kind = Kind::Line, course.x2 = 30;
        add(HatchLibrary::Rows - 3, course);
        HatchElement joint;
        joint.kind = Kind::Line, joint.x1 = joint.x2 = 15, joint.y2 = 15;
        add(HatchLibrary::Rows - 2, joint);
        HatchElement arc;
        arc.kind = Kind::Arc, arc.x1 = 7, arc.y1 = 7, arc.radius = 5, arc.startAngle = 0.5, arc.endAngle = 2.5;
        add(HatchLibrary::Rows - 1, arc);
        lib.hatchElementCount = HatchLibrary::Rows;
        lib.currentHatchName = "brick";
    }
    // A flower of 100 edges about (2000, 2000), closed.
    void boundary() {
        BoundaryPolygon& b = s.boundary;
        for (int k = 0; k < 100; ++k) {
            const double a = TwoPi * k / 100, r = 1000 + 150 * std::sin(5 * a);
            b.startX[k] = static_cast<float>(2000 + r * std::cos(a));
            b.startY[k] = static_cast<float>(2000 - r * std::sin(a));
        }
        for (int k = 0; k < 100; ++k) b.endX[k] = b.startX[(k + 1) % 100], b.endY[k] = b.startY[(k + 1) % 100];
        b.edgeCount = 99;
    }
    void emptyTable() {
        s.objects.nextObjectIndex = 1;
        s.undo.undoPosition = 0;
    }
    // Everything the closing click does up to the last append.
    int32_t place(float scale) {
        s.settings.hatchScale = scale;
        s.settings.hatchRotation = 0.3;
        boundary();
        turnBoundary(s);
        HatchWork& w = hatchWork();
        if (layGrid(s, w) != PlaceOutcome::Placed || !scanGrid(s, w) || !selectTiles(w)) return -1;
        generateHatch(s, w);
        return s.objects.nextObjectIndex - 1;
    }
};

Hatching& hatching() {
    static Hatching h;
    return h;
}

void placement(benchmark::State& state, float scale) {
    Hatching& h = hatching();
    int32_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        h.emptyTable();
        state.ResumeTiming();
        rows = h.place(scale);
    }
    state.counters["rows"] = rows;
}

void BM_Placement20000(benchmark::State& state) { placement(state, 1.0f); }
BENCHMARK(BM_Placement20000)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_Placement2000(benchmark::State& state) { placement(state, 3.1622777f); }
BENCHMARK(BM_Placement2000)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

// The same rows appended with their undo records, as any operation would.
void BM_AppendSameRows(benchmark::State& state) {
    Hatching& h = hatching();
    h.emptyTable();
    const int32_t n = h.place(1.0f);
    const std::vector<DrawingObject> rows(h.s.objects.rows.begin() + 1, h.s.objects.rows.begin() + 1 + n);
    for (auto _ : state) {
        state.PauseTiming();
        h.emptyTable();
        state.ResumeTiming();
        for (const DrawingObject& o : rows) {
            newRow(h.s) = o;
            commitNewRow(h.s);
        }
    }
    state.counters["rows"] = n;
}
BENCHMARK(BM_AppendSameRows)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        Hatching& h = hatching();
        h.emptyTable();
        const int32_t big = h.place(1.0f);
        h.emptyTable();
        const int32_t small = h.place(3.1622777f);
        const double overAppend = times.ratio("BM_Placement20000", "BM_AppendSameRows");
        const double perRow = times.ratio("BM_Placement20000", "BM_Placement2000") * small / big;
        if (!bench::measured({overAppend, perRow})) return 1;
        std::printf("a placement of %d rows: %.1f times appending the same rows (at most 60)\n", big, overAppend);
        std::printf("time per row at %d rows: %.2f times that at %d rows (at most 1.5)\n", big, perRow, small);
        return overAppend <= 60 && perRow <= 1.5 ? 0 : 1;
    });
}
