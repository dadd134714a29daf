// Text speed, each judged by a ratio measured in the same run:
// - a keystroke in Place Text with 79,900 objects against one with a single
//   object: the pending line is drawn over the backing image, so the drawing's
//   size must not show (at most 1.2 times);
// - Change Select Font on 10,000 selected texts of a few heights against one
//   redraw of that drawing, which the command ends with anyway (at most 2.5).
#include "display/redraw.h"
#include "model/object_table.h"
#include "platform/quiet.h"

#include "bench_view.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace pel;

namespace {

using bench::ViewHeight;
using bench::ViewWidth;

struct FontDialog : QuietDialogs {
    std::optional<FontChoice> chooseFont(const FontChoice&) override { return FontChoice{"Courier"}; }
};

struct Drawing : bench::BenchView {
    FontDialog dialogs;
    explicit Drawing(int32_t rows, bool texts) {
        s.platform.dialogs = &dialogs;
        std::mt19937 rng(2323);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        const float heights[] = {48, 96, 144, 240};
        for (int32_t i = 0; i < rows; ++i) {
            DrawingObject& o = newRow(s);
            o.status = Status::On;
            o.layer = 1;
            o.colour = Colour::Pens[i % 8];
            o.x1 = uni(600, ViewWidth - 3000), o.y1 = uni(600, ViewHeight - 600);
            if (texts || i % 5 == 4) {
                o.kind = Kind::Text;
                o.x2 = heights[i % 4];
                o.y2 = static_cast<float>(i % 3);
                o.x4 = o.x1, o.y4 = o.y1;
                o.text = "Room " + std::to_string(i % 400);
                o.fontName = "Arial";
            } else {
                o.kind = Kind::Line;
                o.x2 = o.x1 + uni(-500, 500), o.y2 = o.y1 + uni(-500, 500);
            }
            commitNewRow(s);
        }
        UndoGroup{s}; // the rows so far are one undo step
        redrawAll(s);
        s.routines.commands.at("funktp")(s);
        s.routines.events.pic1MouseDown(s, Button::Left, 0, 4000, 4000);
    }
    // One key typed into the entry box while a line is being placed.
    void keystroke(int i) {
        if (s.ui.entry.size() > 30) s.ui.entry.clear();
        s.ui.entry += static_cast<char>('a' + i % 26);
        s.routines.events.entryChange(s, EntryChange::Typed);
    }
};

void keystrokes(benchmark::State& state, Drawing& d) {
    int i = 0;
    for (auto _ : state) {
        d.keystroke(i++);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

void BM_PlaceTextKeyOneObject(benchmark::State& state) {
    static Drawing d(1, false);
    keystrokes(state, d);
}
BENCHMARK(BM_PlaceTextKeyOneObject)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 3>);

void BM_PlaceTextKeyFullDrawing(benchmark::State& state) {
    static Drawing d(ObjectTable::MaxObjects, false);
    keystrokes(state, d);
}
BENCHMARK(BM_PlaceTextKeyFullDrawing)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 3>);

constexpr int32_t SelectedTexts = 10000;

Drawing& texts() {
    static Drawing d(SelectedTexts, true);
    return d;
}

void BM_ChangeSelectFont(benchmark::State& state) {
    Drawing& d = texts();
    const Routine change = d.s.routines.commands.at("tk14");
    for (auto _ : state) {
        state.PauseTiming();
        // The same 10,000 sources, selected again, and the copies taken off.
        d.s.objects.nextObjectIndex = SelectedTexts + 1;
        for (int32_t i = 1; i <= SelectedTexts; ++i) d.s.objects[i].status = Status::Sel;
        state.ResumeTiming();
        change(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}
BENCHMARK(BM_ChangeSelectFont)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_RedrawTexts(benchmark::State& state) {
    Drawing& d = texts();
    d.s.objects.nextObjectIndex = SelectedTexts + 1;
    for (int32_t i = 1; i <= SelectedTexts; ++i) d.s.objects[i].status = Status::On;
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}
BENCHMARK(BM_RedrawTexts)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double key = times.ratio("BM_PlaceTextKeyFullDrawing", "BM_PlaceTextKeyOneObject");
        const double font = times.ratio("BM_ChangeSelectFont", "BM_RedrawTexts");
        if (!bench::measured({key, font})) return 1;
        std::printf("a Place Text keystroke with %d objects: %.2f times one with 1 (at most 1.2)\n",
                    ObjectTable::MaxObjects, key);
        std::printf("Change Select Font on %d texts: %.2f times one redraw of them (at most 2.5)\n", SelectedTexts,
                    font);
        return key <= 1.2 && font <= 2.5 ? 0 : 1;
    });
}
