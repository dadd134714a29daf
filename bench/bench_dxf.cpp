// Save DXF of 79,900 selected objects of every kind, a quarter of them texts
// measured in a real font, beside a plain reading of the written file's code
// and value lines in the same run. The export may take at most 4 times the
// reading.
#include "core/startup.h"
#include "dxf/dxf_export.h"
#include "model/object_table.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "wiring/wiring.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace pel;

namespace {

namespace fs = std::filesystem;

// The folder is created on the first call and the same path is returned from then on. The process
// id in its name keeps two runs at the same time from writing into each other's folder. main
// removes it once the timings are in.
const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("pelmora-bench-dxf-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// pic stands before s because s keeps a pointer to it: members are destroyed in reverse order, so
// the surface outlives the state that points at it. For the same reason a Drawing must not be
// moved or copied once selection() has joined the two.
struct Drawing {
    QtSurface pic;
    AppState s;
};

// Built on the first call and shared by both benchmarks, so they work on the same rows. The
// Drawing lives on the heap, which keeps the address given to platform.pic1 valid when the pointer
// is returned from the lambda.
Drawing& selection() {
    static const std::unique_ptr<Drawing> d = [] {
        auto dr = std::make_unique<Drawing>();
        AppState& s = dr->s;
        installRoutines(s.routines);
        s.platform.pic1 = &dr->pic;
        formLoad(s);
        const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                                Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
        const char* hatch[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
        for (int32_t i = 0; i < ObjectTable::MaxObjects; ++i) {
            DrawingObject& o = newRow(s);
            const float x = static_cast<float>(i % 400) * 36, y = static_cast<float>(i / 400) * 36;
            o.x1 = x, o.y1 = y, o.x2 = x + 30, o.y2 = y + 12, o.x3 = x + 30, o.y3 = y - 24, o.x4 = x, o.y4 = y - 24;
            o.x5 = x + 6, o.y5 = y - 30;
            o.colour = pens[i % 8];
            o.layer = static_cast<int16_t>(i % 16);
            o.lineStyle = static_cast<int16_t>(i % 5);
            o.arrowStyle = static_cast<float>(1 + i % 3);
            o.arrowSize = 6;
            o.radius = 10;
            o.status = Status::Sel;
            // 4 and 13 share no factor, so taking out every fourth row thins the kinds below
            // evenly: of any 52 rows in a run, 13 are texts and each remainder of 13 is left with
            // three.
            if (i % 4 == 0) {
                o.kind = Kind::Text;
                // For a text, x2 and y2 replace the corner set above; y2 runs through 0, 1 and 2.
                o.x2 = 12;
                o.y2 = static_cast<float>(i % 3);
                // Evaluated from the left: row 8 gives 8 % 7 = 1, then 15. The texts so take seven
                // values from 0 to 90.
                o.startAngle = i % 7 * 15;
                o.text = "Room " + std::to_string(i);
                o.fontName = "DejaVu Sans";
            } else {
                switch (i % 13) {
                case 1: o.kind = Kind::Circle; break;
                case 2:
                    o.kind = Kind::Arc;
                    o.startAngle = 0.3;
                    o.endAngle = 2.5;
                    break;
                case 3:
                    o.kind = Kind::Ellipse;
                    o.x3 = 0.5f;
                    break;
                case 5: o.kind = Kind::Point; break;
                case 6:
                    o.kind = Kind::OrthoDimension;
                    o.text = "2'-6\"";
                    o.fontName = "DejaVu Sans";
                    break;
                case 7:
                    o.kind = Kind::RadialDimension;
                    o.text = "R10";
                    o.fontName = "DejaVu Sans";
                    break;
                case 9:
                    o.kind = Kind::Leader;
                    o.text = "note";
                    o.fontName = "DejaVu Sans";
                    break;
                case 10:
                    o.kind = Kind::AngularDimension;
                    // Replaces the common values set above: a fixed 6 for the 1 to 3 of other
                    // rows, and a line style of 1 to 3 where the others run from 0 to 4.
                    o.arrowStyle = 6;
                    o.lineStyle = static_cast<int16_t>(1 + i % 3);
                    o.startAngle = 0;
                    o.endAngle = 1.2;
                    o.text = "45.000";
                    o.fontName = "DejaVu Sans";
                    break;
                default:
                    o.kind = Kind::Line;
                    // Runs of four lines in every few rows make hatch groups.
                    if (i % 13 == 11 || i % 13 == 12 || i % 13 == 0 || i % 13 == 4)
                        o.text = hatch[i % 4 == 0 ? 0 : i % 4];
                    break;
                }
            }
            commitNewRow(s);
        }
        return dr;
    }();
    return *d;
}

// Both benchmarks take the path from here, so the reading walks the very file the export wrote.
const std::string& exportPath() {
    static const std::string p = (folder() / "selection.dxf").string();
    return p;
}

// The selection is fetched before the loop, so building its rows is not timed; the file's size is
// likewise taken after it.
void BM_SaveDxf(benchmark::State& state) {
    AppState& s = selection().s;
    size_t bytes = 0;
    for (auto _ : state) {
        if (!writeDxfFile(s, exportPath())) state.SkipWithError("the export failed");
    }
    bytes = fs::file_size(exportPath());
    state.counters["objects"] = s.objects.nextObjectIndex - 1;
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveDxf)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0>);

// The file read from the disk and walked pair by pair: each code line read as
// a number, each value of a coordinate, size or angle group as a number too,
// the others kept as they stand.
void BM_ReadPairs(benchmark::State& state) {
    AppState& s = selection().s;
    // Run alone through a filter, this benchmark finds no file yet and writes it itself, before
    // the timed loop.
    if (!fs::exists(exportPath()) && !writeDxfFile(s, exportPath())) state.SkipWithError("the export failed");
    // Sized once outside the loop, so the passes time no allocation. A pass must fill it exactly;
    // a shorter read counts as a failure.
    std::string bytes(fs::file_size(exportPath()), '\0');
    for (auto _ : state) {
        std::FILE* f = std::fopen(exportPath().c_str(), "rb");
        if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read failed");
        // Tested apart from the read, so that a short read still closes the file and a failed open
        // closes nothing.
        if (f) std::fclose(f);
        const std::string_view all(bytes);
        size_t pos = 0, pairs = 0;
        double sum = 0;
        size_t textBytes = 0;
        // Each turn takes two lines. With " 10", CR LF, "36", CR LF, the first newline is at 4 and
        // the second at 8: the code line is bytes 0 to 3, the value bytes 5 to 7, and the next
        // pair starts at 9.
        while (pos < all.size()) {
            size_t end = all.find('\n', pos);
            if (end == std::string_view::npos) end = all.size();
            std::string_view codeLine = all.substr(pos, end - pos);
            pos = end + 1;
            end = all.find('\n', pos);
            if (end == std::string_view::npos) end = all.size();
            std::string_view value = all.substr(pos, end - pos);
            pos = end + 1;
            while (!codeLine.empty() && (codeLine.front() == ' ')) codeLine.remove_prefix(1);
            if (!codeLine.empty() && codeLine.back() == '\r') codeLine.remove_suffix(1);
            if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
            int code = 0;
            // from_chars skips no leading spaces, hence the trimming above. A line that is no
            // number leaves code at 0, and its value is counted as text.
            std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
            // Codes 10 to 59 are read as numbers; 8 or 62, for instance, only add their value's
            // length.
            if (code >= 10 && code < 60) {
                double v = 0;
                std::from_chars(value.data(), value.data() + value.size(), v);
                sum += v;
            } else {
                textBytes += value.size();
            }
            ++pairs;
        }
        // Without these uses the compiler could drop the parsing, whose results nothing else
        // reads, and the yardstick would shrink.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(textBytes);
        benchmark::DoNotOptimize(pairs);
    }
}
BENCHMARK(BM_ReadPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0>);

} // namespace

int main(int argc, char** argv) {
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double ratio = times.ratio("BM_SaveDxf", "BM_ReadPairs");
        // The folder goes before any return, so an unmeasured run leaves no file behind either.
        // With the error code, a failed removal does not throw and cannot spoil the verdict.
        std::error_code ec;
        fs::remove_all(folder(), ec);
        if (!bench::measured({ratio})) return 1;
        std::printf("Save DXF of %d selected objects: %.2f times a plain reading of the file's pairs (at most 4)\n",
                    ObjectTable::MaxObjects, ratio);
        // The exit code is the verdict: 600 ms of saving over 200 ms of reading is 3.0 and gives
        // 0, 900 ms over 200 ms is 4.5 and gives 1. Exactly 4 still passes.
        return ratio <= 4.0 ? 0 : 1;
    });
}
