// The repaint of a full drawing (79,900 visible objects of every kind) into a
// 1920 x 1080 drawing area, beside raw single-threaded QPainter drawing of the
// very segments, circles, arcs, points and texts that repaint hands the
// surface, in the same run: at most 0.33 of it in wall time, which only
// painting in bands on several cores reaches (0.25 when the program may use
// only two cores, as under `taskset -c 0,1`), and at most 0.35 of it in CPU
// time summed over the threads. One Undo of one line in the full table, with
// its repaint, and one Redo: each at most 0.2 of the full repaint of the same
// view. And a preview frame (restore the clean picture, draw one rubber band,
// show it in the window) over a full drawing beside one over a drawing of one
// object: at most 1.2.
#include "core/startup.h"
#include "core/undo.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/object_table.h"
#include "model/state.h"
#include "platform/quiet.h"
#include "qt/qt_surface.h"
#include "snapselect/window_corners.h"
#include "wiring/wiring.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

#include "bench_view.h"
#include "full_drawing.h"
#include "ratio_reporter.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

using namespace pel;

namespace {

using bench::AreaHeight;
using bench::AreaWidth;
using bench::ViewHeight;
using bench::ViewWidth;

using Drawing = bench::FullDrawing;

Drawing& full() {
    static Drawing d(ObjectTable::MaxObjects);
    return d;
}

// What the repaint hands the surface, in pixels, replayed with a plain
// QPainter as a program drawing these shapes directly would.
struct Pen {
    int32_t colour;
    PenStyle style;
    bool operator==(const Pen&) const = default;
};
struct LineOp {
    QLineF line;
};
struct CircleOp {
    QPointF centre;
    double radius;
};
struct ArcOp {
    QRectF box;
    int start, span; // sixteenths of a degree
};
struct PointOp {
    QPoint at;
};
struct TextOp {
    QPointF at;
    double angle, ascent;
    QString text;
    int font; // index into the fonts
};
struct Op {
    Pen pen;
    std::variant<LineOp, CircleOp, ArcOp, PointOp, TextOp> what;
};

class CaptureSurface : public QuietSurface {
public:
    std::vector<Op> ops;
    std::vector<QFont> fonts;
    std::map<std::tuple<std::string, double, bool>, int> fontIndex;
    CaptureSurface() : QuietSurface(AreaWidth, AreaHeight) {}
    QPointF px(float x, float y) const {
        return {(x - scale_.left) * width_ / static_cast<double>(scale_.width),
                (y - scale_.top) * height_ / static_cast<double>(scale_.height)};
    }
    Pen pen() const { return {foreColor_, drawStyle_}; }
    void line(float x1, float y1, float x2, float y2) override {
        ops.push_back({pen(), LineOp{{px(x1, y1), px(x2, y2)}}});
    }
    void circle(float cx, float cy, float r) override {
        ops.push_back({pen(), CircleOp{px(cx, cy), r * width_ / static_cast<double>(scale_.width)}});
    }
    void arc(float cx, float cy, float r, double a, double b) override {
        const double rad = r * width_ / static_cast<double>(scale_.width);
        const QPointF c = px(cx, cy);
        double sweep = std::fmod(b - a, 6.2831853);
        if (sweep <= 0) sweep += 6.2831853;
        ops.push_back({pen(), ArcOp{QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad),
                                    static_cast<int>(std::lround(a * 57.29578 * 16)),
                                    static_cast<int>(std::lround(sweep * 57.29578 * 16))}});
    }
    void pset(float x, float y) override {
        const QPointF p = px(x, y);
        ops.push_back({{foreColor_, PenStyle::Solid}, PointOp{QPoint(int(std::floor(p.x())), int(std::floor(p.y())))}});
    }
    bool drawRotatedText(const std::string& text, float x, float y, double angle, int32_t colour) override {
        auto key = std::make_tuple(fontName_, fontSize_, underline_);
        auto it = fontIndex.find(key);
        if (it == fontIndex.end()) {
            QFont f(QString::fromStdString(fontName_));
            f.setPointSizeF(fontSize_);
            f.setUnderline(underline_);
            fonts.push_back(f);
            it = fontIndex.emplace(key, static_cast<int>(fonts.size() - 1)).first;
        }
        QImage dpi(1, 1, QImage::Format_RGB32);
        dpi.setDotsPerMeterX(QtSurface::DotsPerMeter);
        dpi.setDotsPerMeterY(QtSurface::DotsPerMeter);
        const double ascent = QFontMetricsF(fonts[static_cast<size_t>(it->second)], &dpi).ascent();
        ops.push_back({{colour, PenStyle::Solid},
                       TextOp{QPointF(x, y), angle, ascent, QString::fromStdString(text), it->second}});
        return true;
    }
};

CaptureSurface& captured() {
    static CaptureSurface c = [] {
        CaptureSurface cap;
        AppState& s = full().s;
        Surface* real = s.platform.pic1;
        s.platform.pic1 = &cap;
        cap.setScale(real->scale());
        redrawAll(s);
        s.platform.pic1 = real;
        return cap;
    }();
    return c;
}

// CPU time of the whole process, every thread's: the band painters' too.
double processCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_Redraw(benchmark::State& state) {
    Drawing& d = full();
    const double cpuBefore = processCpuNanoseconds();
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
    const double cpu = processCpuNanoseconds() - cpuBefore;
    state.counters["objects"] = d.s.objects.nextObjectIndex - 1;
    // Nanoseconds of CPU per repaint, summed over the threads.
    state.counters["cpu_ns"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond)->Apply(bench::timing<1.0, 5>);

// Undo (or Redo) of a line drawn last into the full table, drawn as LI draws
// it: over the clean picture, not repainted. The step that brings it back
// between the measured ones is not counted.
void oneLine(benchmark::State& state, bool measureUndo) {
    static Drawing d(ObjectTable::MaxObjects - 1);
    AppState& s = d.s;
    if (s.objects.nextObjectIndex == ObjectTable::MaxObjects) {
        d.pic.restoreFromBacking();
        d.pic.setForeColor(Colour::Green);
        d.pic.line(1000, 1000, 5000, 3000);
        d.pic.copyToBacking();
        appendLine(s, {1000, 1000}, {5000, 3000});
        commitNewRow(s);
        UndoGroup{s}; // the rows so far are one undo step
    }
    auto step = [&](bool timed, void (*f)(AppState&)) {
        if (!timed) state.PauseTiming();
        f(s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
        if (!timed) state.ResumeTiming();
    };
    for (auto _ : state) {
        step(measureUndo, undo);
        step(!measureUndo, redo);
    }
    state.counters["objects"] = s.objects.nextObjectIndex - 1;
}

void BM_UndoOneLine(benchmark::State& state) { oneLine(state, true); }
BENCHMARK(BM_UndoOneLine)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 5>);

void BM_RedoOneLine(benchmark::State& state) { oneLine(state, false); }
BENCHMARK(BM_RedoOneLine)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 5>);

void BM_RawQPainter(benchmark::State& state) {
    const CaptureSurface& cap = captured();
    QImage image(AreaWidth, AreaHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(QtSurface::DotsPerMeter);
    image.setDotsPerMeterY(QtSurface::DotsPerMeter);
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    size_t segments = 0, texts = 0;
    for (auto _ : state) {
        image.fill(Qt::black);
        QPainter p(&image);
        Pen current{-1, PenStyle::Solid};
        int font = -1;
        for (const Op& op : cap.ops) {
            if (!(op.pen == current)) {
                QPen pen(QtSurface::toQColor(op.pen.colour));
                pen.setCosmetic(true);
                pen.setStyle(styles[static_cast<int>(op.pen.style)]);
                p.setPen(pen);
                current = op.pen;
            }
            if (const auto* l = std::get_if<LineOp>(&op.what)) {
                p.drawLine(l->line);
            } else if (const auto* c = std::get_if<CircleOp>(&op.what)) {
                p.drawEllipse(c->centre, c->radius, c->radius);
            } else if (const auto* a = std::get_if<ArcOp>(&op.what)) {
                p.drawArc(a->box, a->start, a->span);
            } else if (const auto* pt = std::get_if<PointOp>(&op.what)) {
                p.drawPoint(pt->at);
            } else if (const auto* t = std::get_if<TextOp>(&op.what)) {
                if (t->font != font) {
                    p.setFont(cap.fonts[static_cast<size_t>(t->font)]);
                    font = t->font;
                }
                if (t->angle == 0) {
                    p.drawText(QPointF(t->at.x(), t->at.y() + t->ascent), t->text);
                } else {
                    p.setTransform(QTransform::fromTranslate(t->at.x(), t->at.y()).rotate(-t->angle));
                    p.drawText(QPointF(0, t->ascent), t->text);
                    p.resetTransform();
                }
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    for (const Op& op : cap.ops) {
        segments += std::holds_alternative<LineOp>(op.what);
        texts += std::holds_alternative<TextOp>(op.what);
    }
    state.counters["segments"] = static_cast<double>(segments);
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_RawQPainter)->Unit(benchmark::kMillisecond)->Apply(bench::timing<1.0, 5>);

// One frame of a rubber band: the clean picture restored, a window drawn and
// the drawing area's repaint, which draws the picture into the window.
void previewFrame(benchmark::State& state, Drawing& d) {
    CommandState& c = d.s.cmd;
    QImage window(AreaWidth, AreaHeight, QImage::Format_RGB32);
    float t = 0;
    for (auto _ : state) {
        t += 1;
        c.windowCornerX1 = 1000, c.windowCornerY1 = 1000;
        c.windowCornerX2 = 9000 + t, c.windowCornerY2 = 6000 + t;
        windowCornerPreview(d.s);
        QPainter p(&window);
        p.fillRect(window.rect(), Qt::black);
        p.drawImage(0, 0, d.pic.image());
        p.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}

void BM_PreviewFull(benchmark::State& state) { previewFrame(state, full()); }
BENCHMARK(BM_PreviewFull)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 7>);

void BM_PreviewOne(benchmark::State& state) {
    static Drawing one(1);
    previewFrame(state, one);
}
BENCHMARK(BM_PreviewOne)->Unit(benchmark::kMicrosecond)->Apply(bench::timing<0.5, 7>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double redraw = times.ratio("BM_Redraw", "BM_RawQPainter");
        const double undoLine = times.ratio("BM_UndoOneLine", "BM_Redraw");
        const double redoLine = times.ratio("BM_RedoOneLine", "BM_Redraw");
        const double preview = times.ratio("BM_PreviewFull", "BM_PreviewOne");
        const auto cpu = times.counters.find("BM_Redraw.cpu_ns");
        const auto raw = times.perIteration.find("BM_RawQPainter");
        const double redrawCpu =
            cpu == times.counters.end() || raw == times.perIteration.end() ? -1 : cpu->second / raw->second;
        if (!bench::measured({redraw, redrawCpu, undoLine, redoLine, preview})) return 1;
        // Two cores leave no core to build the list while the bands paint:
        // the wall time is judged on its own limit there.
        const int cores = QThread::idealThreadCount();
        const double wallLimit = cores <= 2 ? 0.25 : 0.33;
        std::printf("redraw of %d objects on %d cores: %.2f times raw single-threaded QPainter drawing of the same "
                    "segments and texts in wall time (at most %.2f), %.2f in CPU time summed over its threads (at "
                    "most 0.35)\n",
                    ObjectTable::MaxObjects, cores, redraw, wallLimit, redrawCpu);
        std::printf("undo of one line in a full table: %.2f times the full redraw (at most 0.2)\n", undoLine);
        std::printf("redo of one line in a full table: %.2f times the full redraw (at most 0.2)\n", redoLine);
        std::printf("preview frame with its repaint over %d objects: %.2f times one over 1 object (at most 1.2)\n",
                    ObjectTable::MaxObjects, preview);
        return redraw <= wallLimit && redrawCpu <= 0.35 && undoLine <= 0.2 && redoLine <= 0.2 && preview <= 1.2 ? 0 : 1;
    });
}
