// Copy, Move and Rotate of a half-full table of selected lines, circles and
// arcs (the copies fill it), each without its closing repaint (Rotate, Scale
// and Mirror Copy each time over rows drawn afresh: see runEdit), beside
// appending as many rows through the append protocol in the same run: at most
// 4 times (Copy, Move) and 10 times (Rotate) that, and at most 12 times their
// own time over a tenth of the objects. A Copy or Move preview frame with
// those objects selected costs at most 1.5 times a redraw of them.
// Stretch of as many selected lines, one end of each inside the window, at
// most 4 times that appending; its preview frame at most 1.5 times a redraw
// of those lines. A Move Dimension Text preview frame costs over a full
// drawing at most 1.2 times what it costs over one dimension. Scale and
// Mirror Copy of as many selected lines and arcs in equal parts, each without
// its closing repaint: at most 10 times the appending, and at most 12 times
// their own time over a tenth of the objects.
// Break of 26,000 selected lines and Trim of 39,000 selected lines to one
// boundary, without the closing repaint, at most 6 times appending as many
// rows as they append and at most 12 times their own time over a tenth. An
// Intersection Trim preview frame over a full drawing costs at most 1.2 times
// the same frame over a drawing of only its four lines.
#include "core/plane.h"
#include "display/redraw.h"
#include "edits/break.h"
#include "edits/copy_move.h"
#include "edits/function_memory.h"
#include "edits/intersection_trim.h"
#include "edits/mirror.h"
#include "edits/move_dim_text.h"
#include "edits/rotate.h"
#include "edits/scale.h"
#include "edits/stretch.h"
#include "edits/transform_pass.h"
#include "edits/trim.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "platform/quiet.h"

#include "bench_view.h"
#include "full_drawing.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>

using namespace pel;

namespace {

using bench::ViewHeight;
using bench::ViewWidth;

constexpr int32_t Half = ObjectTable::MaxObjects / 2; // 39,950
constexpr int32_t Tenth = Half / 10;

// Every edit this large passes the undo ring's size: the user says Yes.
class AnswerYes : public QuietDialogs {
public:
    MsgResult messageBox(const std::string&, MsgButtons, MsgIcon, const std::string&) override {
        return MsgResult::Yes;
    }
};

using Uniform = std::function<float(float, float)>;

using Fill = void (*)(DrawingObject&, int32_t, const Uniform&);

struct Selection : bench::BenchView {
    AnswerYes yes;
    int32_t objects;
    Fill fill;
    uint32_t seed;
    // `fill` gives each row its kind and points, from uniform draws.
    Selection(int32_t n, uint32_t seed, Fill fill) : objects(n), fill(fill), seed(seed) {
        s.platform.dialogs = &yes;
        for (int32_t i = 0; i < n; ++i) {
            newRow(s).layer = 1;
            commitNewRow(s);
        }
        UndoGroup{s}; // the rows so far are one undo step
        draw();
        reset();
    }
    // Every row drawn afresh from the next seed. An edit timed again and again
    // over the very same rows lets the processor learn their branches, which
    // it can do for a few thousand rows and not for tens of thousands; a
    // user's edit meets its rows once, so each timed edit gets rows it has not
    // met.
    void draw() {
        std::mt19937 rng(seed++);
        const Uniform uni = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int32_t i = 0; i < objects; ++i) {
            // Only what the draw gives each row is written: the rest of the
            // row stays as it was, in the state the edits leave it in.
            DrawingObject& o = s.objects[i + 1];
            o.layer = 1;
            o.colour = Colour::Pens[i % 8];
            o.lineStyle = static_cast<int16_t>(i % 5);
            fill(o, i, uni);
        }
    }
    void renew() {
        draw();
        reset();
    }
    // The table back to the selection alone, every row selected.
    void reset() {
        s.objects.nextObjectIndex = objects + 1;
        for (int32_t i = 1; i <= objects; ++i) s.objects[i].status = Status::Sel;
        s.undo.undoPosition = 0;
    }
};

// Lines, circles and arcs in turn.
void mixed(DrawingObject& o, int32_t i, const Uniform& uni) {
    o.kind = static_cast<int16_t>(Kind::Line + i % 3);
    o.x1 = uni(600, ViewWidth - 600), o.y1 = uni(600, ViewHeight - 600);
    o.x2 = o.x1 + uni(-500, 500), o.y2 = o.y1 + uni(-500, 500);
    o.x3 = o.x1 + uni(-500, 500), o.y3 = o.y1 + uni(-500, 500);
    o.x4 = o.x1 + uni(-500, 500), o.y4 = o.y1 + uni(-500, 500);
    o.radius = uni(40, 300);
    o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
}

// Lines and arcs in equal parts, every arc's three points on it.
void lineOrArc(DrawingObject& o, int32_t i, const Uniform& uni) {
    o.x1 = uni(600, ViewWidth - 600), o.y1 = uni(600, ViewHeight - 600);
    if (i % 2 == 0) {
        o.kind = Kind::Line;
        o.x2 = o.x1 + uni(-500, 500), o.y2 = o.y1 + uni(-500, 500);
        return;
    }
    o.kind = Kind::Arc;
    o.radius = uni(40, 300);
    o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
    const PointF c{o.x1, o.y1};
    const PointF a = pointAtAngle(c, o.radius, o.startAngle), b = pointAtAngle(c, o.radius, o.endAngle);
    const PointF m = pointAtAngle(c, o.radius, middleAngle(o.startAngle, o.endAngle));
    o.x2 = a.x, o.y2 = a.y, o.x3 = b.x, o.y3 = b.y, o.x4 = m.x, o.y4 = m.y;
}

Selection& drawing(int32_t n) {
    static Selection half(Half, 1818, mixed), tenth(Tenth, 1818, mixed);
    return n == Half ? half : tenth;
}

Selection& linesAndArcs(int32_t n) {
    static Selection half(Half, 1919, lineOrArc), tenth(Tenth, 1919, lineOrArc);
    return n == Half ? half : tenth;
}

// Whether each timed edit meets rows it has not met (see Selection::draw).
// Rotate, Scale and Mirror Copy take each row by its numbers (its quadrant,
// its side of the mirror line, the side of an arc's middle point), so over
// the same few thousand rows timed again and again they would be timed on
// branches the processor has learnt. Copy and Move do the same to every row:
// there is nothing to learn, and drawing the rows afresh would only time the
// writing back of what the draw wrote.
enum class Rows { Same, Fresh };

template <typename Edit>
void runEdit(benchmark::State& state, int32_t objects, Edit edit, Rows rows, Selection& (*of)(int32_t) = drawing) {
    Selection& d = of(objects);
    for (auto _ : state) {
        state.PauseTiming();
        if (rows == Rows::Fresh) d.renew();
        else d.reset();
        state.ResumeTiming();
        UndoGroup group(d.s);
        const PassOutcome outcome = edit(d.s, group);
        if (outcome != PassOutcome::Done) state.SkipWithError("the edit was refused");
        benchmark::DoNotOptimize(d.s.objects.nextObjectIndex);
    }
}

// `rows` lines appended through the append protocol after each reset of `d`.
template <typename Drawing>
void appendRows(benchmark::State& state, Drawing& d, int32_t rows) {
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        for (int32_t i = 0; i < rows; ++i) {
            appendLine(d.s, {static_cast<float>(i), 0}, {static_cast<float>(i) + 10, 0});
            commitNewRow(d.s);
        }
        benchmark::DoNotOptimize(d.s.objects.nextObjectIndex);
    }
}

void append(benchmark::State& state, int32_t objects) {
    Selection& d = drawing(objects);
    appendRows(state, d, d.objects);
}

void copy(benchmark::State& state, int32_t objects) {
    runEdit(
        state, objects, [](AppState& s, UndoGroup& g) { return displaceSelection(s, g, 120, -45, false); }, Rows::Same);
}
void move(benchmark::State& state, int32_t objects) {
    runEdit(
        state, objects, [](AppState& s, UndoGroup& g) { return displaceSelection(s, g, 120, -45, true); }, Rows::Same);
}
void rotate(benchmark::State& state, int32_t objects) {
    runEdit(
        state, objects,
        [](AppState& s, UndoGroup& g) {
            double last = 0;
            return turnedCopies(s, g, 9600, 5400, 0.7, 0.7, 1, true, last);
        },
        Rows::Fresh);
}
void scale(benchmark::State& state, int32_t objects) {
    runEdit(
        state, objects,
        [](AppState& s, UndoGroup& g) {
            return scaleSelection(s, g, {9600, 5400}, 1.5f, 0.75f);
        },
        Rows::Fresh, linesAndArcs);
}
void mirror(benchmark::State& state, int32_t objects) {
    runEdit(
        state, objects,
        [](AppState& s, UndoGroup& g) {
            return mirrorSelection(s, g, {9600, 5400}, {9700, 5650});
        },
        Rows::Fresh, linesAndArcs);
}

// Preview frames of an edit with the whole selection selected, from a base
// point at (9000, 5000) to the cursor at (9120, 4955), and a redraw of the
// same objects unselected.
void previewFrames(benchmark::State& state, Selection& d, const char* function, int16_t step, Routine preview) {
    d.reset();
    AppState& s = d.s;
    s.cmd.currentFunction = function;
    s.cmd.step = step;
    s.cmd.anchorX = 9000, s.cmd.anchorY = 5000;
    s.cmd.cursorX = 9120, s.cmd.cursorY = 4955;
    redrawAll(s);
    for (auto _ : state) {
        preview(s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
    s.cmd.step = 0;
    s.cmd.currentFunction = "Line";
}

void redraws(benchmark::State& state, Selection& d) {
    d.reset();
    deselectAll(d.s);
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

// Copy at its second point: the whole selection drawn displaced.
void BM_CopyPreviewFrame(benchmark::State& state) {
    Selection& d = drawing(Half);
    previewFrames(state, d, "Copy", 1, d.s.routines.functions.at(fn::Copy).preview);
}

void BM_Redraw(benchmark::State& state) { redraws(state, drawing(Half)); }

// Lines across the middle of the view, the left end of each inside the
// stretch window (the left half of the view).
void across(DrawingObject& o, int32_t, const Uniform& uni) {
    o.kind = Kind::Line;
    o.x1 = uni(600, ViewWidth / 2 - 600), o.y1 = uni(600, ViewHeight - 600);
    o.x2 = uni(ViewWidth / 2 + 600, ViewWidth - 600), o.y2 = uni(600, ViewHeight - 600);
}

// Those lines with Stretch's window set.
Selection& stretchLines() {
    static Selection lines(Half, 2222, across);
    StretchState& w = editMemory(lines.s).stretch;
    w.minX = 0, w.minY = 0, w.maxX = ViewWidth / 2, w.maxY = ViewHeight;
    return lines;
}

void BM_Stretch(benchmark::State& state) {
    Selection& d = stretchLines();
    const Stretching by{.window = editMemory(d.s).stretch, .moveX = 120, .moveY = -45};
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        UndoGroup group(d.s);
        if (stretchSelection(d.s, by, group) != PassOutcome::Done) state.SkipWithError("the edit was refused");
        benchmark::DoNotOptimize(d.s.objects.nextObjectIndex);
    }
}

// Stretch after its base point: every line drawn with one end moved.
void BM_StretchPreviewFrame(benchmark::State& state) {
    Selection& d = stretchLines();
    previewFrames(state, d, "Stretch", 3, d.s.routines.functions.at(fn::Stretch).preview);
}

void BM_RedrawStretchLines(benchmark::State& state) { redraws(state, stretchLines()); }

// A Move Dimension Text preview frame with the row's text picked: over the
// full drawing (79,900 objects) and over a drawing of one dimension.
struct PickedText : bench::FullDrawing {
    explicit PickedText(int32_t objects) : FullDrawing(objects) {
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
            if (s.objects[i].kind != Kind::OrthoDimension) continue;
            s.objects[i].status = Status::On;
            editMemory(s).moveDimText.row = i;
            break;
        }
        s.cmd.currentFunction = "Move Dimension Text";
        s.cmd.step = 1;
    }
};

void moveDimTextFrame(benchmark::State& state, PickedText& d) {
    AppState& s = d.s;
    const DrawingObject& o = s.objects[editMemory(s).moveDimText.row];
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 300 ? 0 : shift + 7;
        s.cmd.cursorX = o.x5 + shift, s.cmd.cursorY = o.y5 + 40;
        s.routines.functions.at(fn::MoveDimensionText).preview(s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}

void BM_MoveDimTextFrameFull(benchmark::State& state) {
    static PickedText full(ObjectTable::MaxObjects);
    moveDimTextFrame(state, full);
}

void BM_MoveDimTextFrameOne(benchmark::State& state) {
    // Seven objects: the seventh is the one dimension, the rest moved out.
    static PickedText one(7);
    static const bool alone = [] {
        for (int32_t i = 1; i < 7; ++i) one.s.objects[i].status = Status::Out;
        redrawAll(one.s);
        return true;
    }();
    (void)alone;
    moveDimTextFrame(state, one);
}

// Selected lines that every cut meets: each reaches across the middle of the
// view, and a Trim has its pick point on it beside the vertical boundary at
// the middle (row 1, when there is one).
constexpr int32_t BreakLines = 26000, TrimLines = 39000;

struct CutLines : bench::BenchView {
    AnswerYes yes;
    int32_t first, last;
    CutLines(int32_t n, bool boundary) {
        s.platform.dialogs = &yes;
        std::mt19937 rng(2020);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        if (boundary) {
            DrawingObject& b = newRow(s);
            b.kind = Kind::Line, b.layer = 1, b.status = Status::On;
            b.x1 = b.x2 = ViewWidth / 2, b.y1 = 0, b.y2 = ViewHeight;
            commitNewRow(s);
        }
        first = s.objects.nextObjectIndex;
        for (int32_t i = 0; i < n; ++i) {
            DrawingObject& o = newRow(s);
            o.kind = Kind::Line, o.layer = 1, o.colour = Colour::Pens[i % 8];
            o.x1 = uni(100, ViewWidth * 0.3f), o.y1 = uni(400, ViewHeight - 400);
            o.x2 = uni(ViewWidth * 0.7f, ViewWidth - 100), o.y2 = o.y1 + uni(-300, 300);
            const float t = (ViewWidth * 0.25f - o.x1) / (o.x2 - o.x1); // a point a quarter across
            o.x5 = o.x1 + t * (o.x2 - o.x1), o.y5 = o.y1 + t * (o.y2 - o.y1);
            commitNewRow(s);
            markPickPoint(s.objects, s.objects.nextObjectIndex - 1);
        }
        last = s.objects.nextObjectIndex - 1;
        UndoGroup{s}; // the rows so far are one undo step
        s.cmd.clickX = ViewWidth / 2 + 5, s.cmd.clickY = ViewHeight / 2;
        reset();
    }
    void reset() {
        s.objects.nextObjectIndex = last + 1;
        for (int32_t i = first; i <= last; ++i) s.objects[i].status = Status::Sel;
        s.undo.undoPosition = 0;
    }
};

CutLines& cutLines(int32_t n) {
    static CutLines breakAll(BreakLines, false), breakTenth(BreakLines / 10, false), trimAll(TrimLines, true),
        trimTenth(TrimLines / 10, true);
    return n == BreakLines ? breakAll : n == BreakLines / 10 ? breakTenth : n == TrimLines ? trimAll : trimTenth;
}

template <typename Cut>
void runCut(benchmark::State& state, int32_t lines, int32_t appended, Cut cut) {
    CutLines& d = cutLines(lines);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        if (!cut(d.s)) state.SkipWithError("the edit was refused");
        benchmark::DoNotOptimize(d.s.objects.nextObjectIndex);
    }
    if (d.s.objects.nextObjectIndex != d.last + 1 + appended) state.SkipWithError("not every line was cut");
}

void breakCut(benchmark::State& state, int32_t lines) {
    runCut(state, lines, 2 * lines, [](AppState& s) {
        UndoGroup group(s);
        return breakSelection(s, group, {ViewWidth * 0.45f, 200}, {ViewWidth * 0.55f, ViewHeight - 200}) ==
               PassOutcome::Done;
    });
}
void trimCut(benchmark::State& state, int32_t lines) {
    runCut(state, lines, lines, [](AppState& s) {
        UndoGroup group(s);
        return trimSelection(s, group) == PassOutcome::Done;
    });
}
// As many rows as the full-size edit appends, through the append protocol.
void appendAsCut(benchmark::State& state, int32_t lines, int32_t rows) { appendRows(state, cutLines(lines), rows); }

void registerCut(const char* name, void (*fn)(benchmark::State&, int32_t), int32_t lines) {
    for (int32_t n : {lines, lines / 10}) {
        benchmark::RegisterBenchmark((std::string(name) + "_" + std::to_string(n)).c_str(), fn, n)
            ->Unit(benchmark::kMillisecond)
            ->Apply(pel::bench::timing<0.5, 5>);
    }
}

// Two double lines crossing in the middle of the view, found by the first
// click of Intersection Trim, with `others` lines around them far off.
struct Walls : bench::BenchView {
    explicit Walls(int32_t others) {
        const float cx = ViewWidth / 2, cy = ViewHeight / 2;
        auto line = [this](float x1, float y1, float x2, float y2) {
            DrawingObject& o = newRow(s);
            o.kind = Kind::Line, o.layer = 1, o.colour = Colour::Red, o.status = Status::On;
            o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
            commitNewRow(s);
        };
        std::mt19937 rng(2121);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int32_t i = 0; i < others; ++i) {
            const float x = uni(0, ViewWidth / 3), y = uni(0, ViewHeight);
            line(x, y, x + uni(-500, 500), y + uni(-500, 500));
        }
        line(cx - 2000, cy, cx + 2000, cy);
        line(cx - 2000, cy + 200, cx + 2000, cy + 200);
        line(cx, cy - 2000, cx, cy + 2000);
        line(cx + 200, cy - 2000, cx + 200, cy + 2000);
        UndoGroup{s}; // the rows so far are one undo step
        s.routines.commands["editsintersectiontrim"](s);
        s.cmd.step = 1;
        s.cmd.clickX = cx + 50, s.cmd.clickY = cy + 40;
        intersectionTrimClick(s);
        if (s.cmd.step != 1) std::fprintf(stderr, "the four lines were not found\n");
        s.cmd.cursorX = cx + 100, s.cmd.cursorY = cy + 100; // inside the crossing: eight pieces
    }
};

void trimPreviewFrame(benchmark::State& state, int32_t others) {
    static Walls full(ObjectTable::MaxObjects - 4), alone(0);
    Walls& w = others ? full : alone;
    for (auto _ : state) {
        intersectionTrimPreview(w.s);
        benchmark::DoNotOptimize(w.pic.image().constBits());
    }
}
void BM_TrimPreviewFull(benchmark::State& state) { trimPreviewFrame(state, 1); }
void BM_TrimPreviewFourLines(benchmark::State& state) { trimPreviewFrame(state, 0); }

// Each size under its own name, as the ratios are taken by name.
void registerSized(const char* name, void (*fn)(benchmark::State&, int32_t)) {
    for (int32_t n : {Half, Tenth}) {
        benchmark::RegisterBenchmark((std::string(name) + "_" + std::to_string(n)).c_str(), fn, n)
            ->Unit(benchmark::kMillisecond)
            ->Apply(pel::bench::timing<0.5, 5>);
    }
}

BENCHMARK(BM_CopyPreviewFrame)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 3>);
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 3>);
BENCHMARK(BM_Stretch)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);
BENCHMARK(BM_StretchPreviewFrame)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 3>);
BENCHMARK(BM_RedrawStretchLines)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 3>);
BENCHMARK(BM_MoveDimTextFrameFull)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.3, 9>);
BENCHMARK(BM_MoveDimTextFrameOne)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.3, 9>);
BENCHMARK(BM_TrimPreviewFull)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 5>);
BENCHMARK(BM_TrimPreviewFourLines)->Unit(benchmark::kMicrosecond)->Apply(pel::bench::timing<0.5, 5>);

} // namespace

int main(int argc, char** argv) {
    registerSized("BM_Append", append);
    registerSized("BM_Copy", copy);
    registerSized("BM_Move", move);
    registerSized("BM_Rotate", rotate);
    registerSized("BM_Scale", scale);
    registerSized("BM_Mirror", mirror);
    registerCut("BM_Break", breakCut, BreakLines);
    registerCut("BM_Trim", trimCut, TrimLines);
    benchmark::RegisterBenchmark("BM_AppendAsBreak",
                                 [](benchmark::State& st) { appendAsCut(st, BreakLines, 2 * BreakLines); })
        ->Unit(benchmark::kMillisecond)
        ->Apply(pel::bench::timing<0.5, 5>);
    benchmark::RegisterBenchmark("BM_AppendAsTrim", [](benchmark::State& st) { appendAsCut(st, TrimLines, TrimLines); })
        ->Unit(benchmark::kMillisecond)
        ->Apply(pel::bench::timing<0.5, 5>);
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const std::string half = "_" + std::to_string(Half), tenth = "_" + std::to_string(Tenth);
        const std::string breakAll = "_" + std::to_string(BreakLines),
                          breakTenth = "_" + std::to_string(BreakLines / 10);
        const std::string trimAll = "_" + std::to_string(TrimLines), trimTenth = "_" + std::to_string(TrimLines / 10);
        auto ratio = [&](const char* a, const std::string& sa, const char* b, const std::string& sb) {
            return times.ratio((a + sa).c_str(), (b + sb).c_str());
        };
        struct Judged {
            const char* what;
            double ratio, limit;
        };
        const Judged judged[] = {
            {"Copy against appending", ratio("BM_Copy", half, "BM_Append", half), 4},
            {"Move against appending", ratio("BM_Move", half, "BM_Append", half), 4},
            {"Rotate against appending", ratio("BM_Rotate", half, "BM_Append", half), 10},
            {"Copy over ten times the objects", ratio("BM_Copy", half, "BM_Copy", tenth), 12},
            {"Move over ten times the objects", ratio("BM_Move", half, "BM_Move", tenth), 12},
            {"Rotate over ten times the objects", ratio("BM_Rotate", half, "BM_Rotate", tenth), 12},
            {"Scale against appending", ratio("BM_Scale", half, "BM_Append", half), 10},
            {"Mirror Copy against appending", ratio("BM_Mirror", half, "BM_Append", half), 10},
            {"Scale over ten times the objects", ratio("BM_Scale", half, "BM_Scale", tenth), 12},
            {"Mirror Copy over ten times the objects", ratio("BM_Mirror", half, "BM_Mirror", tenth), 12},
            {"Copy preview frame against a redraw", times.ratio("BM_CopyPreviewFrame", "BM_Redraw"), 1.5},
            {"Stretch against appending", times.ratio("BM_Stretch", ("BM_Append" + half).c_str()), 4},
            {"Stretch preview frame against a redraw", times.ratio("BM_StretchPreviewFrame", "BM_RedrawStretchLines"),
             1.5},
            {"Move Dimension Text frame, full drawing against one dimension",
             times.ratio("BM_MoveDimTextFrameFull", "BM_MoveDimTextFrameOne"), 1.2},
            {"Break against appending its rows", ratio("BM_Break", breakAll, "BM_AppendAsBreak", ""), 6},
            {"Trim against appending its rows", ratio("BM_Trim", trimAll, "BM_AppendAsTrim", ""), 6},
            {"Break over ten times the lines", ratio("BM_Break", breakAll, "BM_Break", breakTenth), 12},
            {"Trim over ten times the lines", ratio("BM_Trim", trimAll, "BM_Trim", trimTenth), 12},
            {"Intersection Trim preview frame, full drawing against its four lines",
             times.ratio("BM_TrimPreviewFull", "BM_TrimPreviewFourLines"), 1.2},
        };
        bool ok = true;
        for (const Judged& j : judged) {
            if (!bench::measured({j.ratio})) return 1;
            std::printf("%s: %.2f (at most %.1f)\n", j.what, j.ratio, j.limit);
            ok = ok && j.ratio <= j.limit;
        }
        return ok ? 0 : 1;
    });
}
