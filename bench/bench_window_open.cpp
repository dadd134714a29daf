// The first open of a full drawing (79,900 objects of every kind, as the
// display benchmark makes them) in a new main window, as a user meets it:
// timed from the file dialog's answer to the picture painted in the window,
// beside a Zoom All of that drawing in the same window: at most 2 times it.
#include "files/drawing_file.h"
#include "model/state.h"

#include "support/main_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "full_drawing.h"
#include "ratio_reporter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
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

// The file dialog of a user who picks the drawing at once; the moment of the
// answer is kept. Every other dialog is the window's own.
class PickingDialogs : public Dialogs {
public:
    explicit PickingDialogs(Dialogs& own) : own_(own) {}
    std::optional<Clock::time_point> answered;
    MsgResult messageBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) override {
        return own_.messageBox(text, buttons, icon, title);
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& initial) override {
        return own_.inputBox(prompt, title, initial);
    }
    std::optional<std::string> openFile(const FileRequest&) override {
        answered = Clock::now();
        return drawingPath();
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

    Window() { s.platform.dialogs = &dialogs; }
    // Until the events the step posted, its painting among them, are done.
    static double secondsSince(Clock::time_point start) {
        QApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    double open() {
        window.findChild<QAction*>(QStringLiteral("fil4"))->trigger();
        const double seconds = secondsSince(*dialogs.answered);
        dialogs.answered.reset();
        return seconds;
    }
    double zoomAll() {
        const Clock::time_point start = Clock::now();
        window.findChild<QPushButton*>(QStringLiteral("Command42"))->click(); // ZMA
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

} // namespace

int main(int argc, char** argv) {
    const int status = bench::runJudged<QApplication>(argc, argv, [](const bench::RatioReporter& times) {
        const double open = times.ratio("BM_OpenInNewWindow", "BM_ZoomAllInWindow");
        if (!bench::measured({open})) return 1;
        std::printf("open in the window of %d objects, from the file dialog's answer to the painted picture: %.2f "
                    "times a Zoom All (at most 2)\n",
                    ObjectTable::MaxObjects, open);
        return open <= 2 ? 0 : 1;
    });
    std::error_code ec;
    if (drawingSaved) fs::remove(drawingPath(), ec);
    return status;
}
