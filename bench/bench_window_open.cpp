// The first open of a full drawing (79,900 objects of every kind, as the
// display benchmark makes them) in a new main window, as a user meets it:
// timed from the file dialog's answer to the picture painted in the window,
// beside a Zoom All of that drawing in the same window: at most 2 times it.
//
// Zoom All of that drawing beside a full redraw of it in the same window: the
// framing, which measures in two passes every text that may reach out of
// the rest, and the redraw at most 1.3 times the redraw alone.
//
// And Open DXF of a 79,000-entity file (a quarter each texts, lines, circles
// and arcs) in a new main window, from the file dialog's answer to the
// painted picture, beside reading the same file's pairs alone, the two in
// turns within one loop: at most 32 times as long, most of it the new
// window's first repaint, which lays out every one of its 19,750 texts. The
// pairs are read by the program's own reader, which slows with the open; so
// the open is judged against the file's lines read by the standard library
// too, in the same turns, a reference no change to the program moves: at
// most 26 times as long.
#include "display/redraw.h"
#include "dxf/dxf_pairs.h"
#include "files/drawing_file.h"
#include "model/state.h"

#include "support/main_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>

#include <benchmark/benchmark.h>

#include "dxf_plan_file.h"
#include "full_drawing.h"
#include "ratio_reporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

using namespace pel;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The drawing saved once, on first use.
bool drawingSaved = false;
const std::string& drawingPath() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / ("pelmora-bench-window-" + std::to_string(::getpid()) + ".pmd");
        bench::FullDrawing d(ObjectTable::MaxObjects);
        if (!writeDrawing(d.s, p.string())) std::fprintf(stderr, "the drawing could not be saved\n");
        drawingSaved = true;
        return p.string();
    }();
    return path;
}

constexpr int DxfEntities = 79000;
// Open DXF of those entities over the reading of the file's lines, a
// reference that stays where it is when the reader slows. Pinned to two
// cores of a quiet machine, whole runs stood at 22.9 to 24.2 times, and the
// reader before its judging, framing and line types were made cheaper at
// 23.5 to 24.1 in runs of this benchmark alone: the fastest turns of the two
// lie within each other's noise, so the bound catches a reader or a first
// repaint slower by a tenth, not the few per cent between those two.
constexpr double DxfOverLines = 26;

// The DXF plan written once, on first use, every text with a width to
// measure.
bool dxfSaved = false;
const std::string& dxfPath() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / ("pelmora-bench-window-" + std::to_string(::getpid()) + ".dxf");
        pel::bench::writeDxfPlan(p.string(), DxfEntities, {"Layer ", "Room "});
        dxfSaved = true;
        return p.string();
    }();
    return path;
}

// The file dialog of a user who picks the drawing at once; the moment of the
// answer is kept. Every other dialog is the window's own.
class PickingDialogs : public Dialogs {
public:
    explicit PickingDialogs(Dialogs& own) : own_(own) {}
    std::optional<Clock::time_point> answered;
    std::string pick;
    // A message would wait for the user: it is kept, and the run fails on it.
    std::string told;
    MsgResult messageBox(const std::string& text, MsgButtons, MsgIcon, const std::string&) override {
        told = text;
        return MsgResult::Ok;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override {
        return own_.inputBox(prompt, title, initial);
    }
    std::optional<std::string> openFile(const FileRequest&) override {
        answered = Clock::now();
        return pick;
    }
    std::optional<std::string> saveFile(const FileRequest& request) override { return own_.saveFile(request); }
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override { return own_.chooseFont(initial); }
    bool printerSetup(const std::string& proposedFile) override { return own_.printerSetup(proposedFile); }

private:
    Dialogs& own_;
};

// A new main window as the program starts it, its settings in a file of its
// own, with the user who picks the drawing.
struct Window : test::MainWindow {
    PickingDialogs dialogs{desktop.dialogs};

    // On a display under a window manager, once the window manager has
    // maximised it, as a user's window is by the time they choose a file.
    Window() {
        s.platform.dialogs = &dialogs;
        const QRect area = window.screen()->availableGeometry();
        const Clock::time_point start = Clock::now();
        while (!(window.isMaximized() && window.frameGeometry() == area) &&
               Clock::now() - start < std::chrono::seconds(2))
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Until the events the step posted, its painting among them, are done.
    static double secondsSince(Clock::time_point start) {
        QApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double open(const char* item = "fil4", const std::string& path = drawingPath()) {
        dialogs.pick = path;
        window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
        const double seconds = secondsSince(*dialogs.answered);
        dialogs.answered.reset();
        return seconds;
    }
    double zoomAll() {
        const Clock::time_point start = Clock::now();
        window.findChild<QPushButton*>(QStringLiteral("Command42"))->click(); // ZMA
        return secondsSince(start);
    }
    double redraw() {
        const Clock::time_point start = Clock::now();
        redrawAll(s);
        return secondsSince(start);
    }
};

bool opened(const Window& w) { return w.s.objects.nextObjectIndex == ObjectTable::MaxObjects + 1; }

void BM_OpenInNewWindow(benchmark::State& state) {
    drawingPath();
    for (auto _ : state) {
        auto w = std::make_unique<Window>();
        state.SetIterationTime(w->open());
        if (!opened(*w)) state.SkipWithError("the open failed");
    }
}
BENCHMARK(BM_OpenInNewWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0, 3>);

void BM_ZoomAllInWindow(benchmark::State& state) {
    Window w;
    w.open();
    if (!opened(w)) state.SkipWithError("the open failed");
    for (auto _ : state) state.SetIterationTime(w.zoomAll());
}
BENCHMARK(BM_ZoomAllInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_RedrawInWindow(benchmark::State& state) {
    Window w;
    w.open();
    if (!opened(w)) state.SkipWithError("the open failed");
    for (auto _ : state) state.SetIterationTime(w.redraw());
}
BENCHMARK(BM_RedrawInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

// The least time, in milliseconds, of `what` so far and of `step` now.
template <typename Step>
void keepFastest(double& what, Step step) {
    const Clock::time_point t0 = Clock::now();
    step();
    what = std::min(what, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
}

// Open DXF, the reading of the file's pairs and of its lines in turns; of
// each, the fastest turn, which a machine busy with other work disturbs
// least.
void BM_OpenDxfInNewWindow(benchmark::State& state) {
    const std::string& path = dxfPath();
    double open = std::numeric_limits<double>::infinity(), pairs = open, lines = open;
    int32_t rows = 0;
    for (auto _ : state) {
        keepFastest(pairs, [&path] { bench::readPairs(path); });
        keepFastest(lines, [&path] { bench::readLines(path); });
        auto w = std::make_unique<Window>();
        open = std::min(open, w->open("fildxf1", path) * 1e3);
        rows = w->s.objects.nextObjectIndex - 1;
        if (!w->dialogs.told.empty()) state.SkipWithError(w->dialogs.told.c_str());
    }
    state.counters["open_ms"] = open;
    state.counters["pairs_ms"] = pairs;
    state.counters["lines_ms"] = lines;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenDxfInNewWindow)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<4.0, 3>);

} // namespace

int main(int argc, char** argv) {
    const int status = bench::runJudged<QApplication>(argc, argv, [](const bench::RatioReporter& times) {
        const double open = times.ratio("BM_OpenInNewWindow", "BM_ZoomAllInWindow");
        const double zoomAll = times.ratio("BM_ZoomAllInWindow", "BM_RedrawInWindow");
        const double dxf = times.counterRatio("BM_OpenDxfInNewWindow", "open_ms", "pairs_ms");
        const double dxfLines = times.counterRatio("BM_OpenDxfInNewWindow", "open_ms", "lines_ms");
        if (!bench::measured({open, zoomAll, dxf, dxfLines})) return 1;
        std::printf("open in the window of %d objects, from the file dialog's answer to the painted picture: %.2f "
                    "times a Zoom All (at most 2)\n",
                    ObjectTable::MaxObjects, open);
        std::printf("Zoom All in the window of %d objects: %.2f times its full redraw (at most 1.3)\n",
                    ObjectTable::MaxObjects, zoomAll);
        std::printf("Open DXF in the window of %d entities (%d rows), from the file dialog's answer to the painted "
                    "picture: %.2f times reading its pairs alone (at most 32)\n",
                    DxfEntities, static_cast<int>(times.counters.at("BM_OpenDxfInNewWindow.rows")), dxf);
        std::printf("The same Open DXF: %.2f times reading the file's lines with the standard library (at most %.0f)\n",
                    dxfLines, DxfOverLines);
        return open <= 2 && zoomAll <= 1.3 && dxf <= 32 && dxfLines <= DxfOverLines ? 0 : 1;
    });
    std::error_code ec;
    if (drawingSaved) fs::remove(drawingPath(), ec);
    if (dxfSaved) fs::remove(dxfPath(), ec);
    return status;
}
