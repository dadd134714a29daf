// Saving and opening a full drawing of 79,900 objects, beside writing and
// reading the very same bytes with plain file calls in the same run. The
// ratio of the two is the file layer's own cost; it must stay at most 3.
#include "model/object_table.h"
#include "core/startup.h"
#include "model/state.h"
#include "files/drawing_file.h"
#include "wiring/wiring.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace pel;

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("pelmora-bench-files-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A drawing as users make them: mostly lines, with circles, arcs, texts and
// dimensions, on sixteen layers in the eight pen colours.
AppState& fullDrawing() {
    static const std::unique_ptr<AppState> s = [] {
        auto st = std::make_unique<AppState>();
        installRoutines(st->routines);
        formLoad(*st);
        const int32_t pens[] = {Colour::Blue, Colour::Green, Colour::Aqua,   Colour::Red,
                                Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
        for (int32_t i = 0; i < ObjectTable::MaxObjects; ++i) {
            DrawingObject& o = newRow(*st);
            const float x = static_cast<float>(i % 400) * 36, y = static_cast<float>(i / 400) * 36;
            o.x1 = x;
            o.y1 = y;
            o.x2 = x + 30;
            o.y2 = y + 12;
            o.colour = pens[i % 8];
            o.layer = static_cast<int16_t>(i % 16);
            o.status = Status::On;
            switch (i % 20) {
            case 0: case 1: o.kind = Kind::Circle; o.radius = 10; break;
            case 2: case 3: o.kind = Kind::Arc; o.radius = 10; o.x3 = x; o.y3 = y + 20; o.x4 = x + 5; o.y4 = y + 5; o.endAngle = 1.5; break;
            case 4: o.kind = Kind::Text; o.x2 = 12; o.text = "Room " + std::to_string(i); o.fontName = "Arial"; break;
            case 5: o.kind = Kind::OrthoDimension; o.x5 = x + 15; o.y5 = y - 10; o.text = "2'-6\""; o.fontName = "Arial"; break;
            default: o.kind = Kind::Line; break;
            }
            commitNewRow(*st);
        }
        return st;
    }();
    return *s;
}

void BM_SaveAndOpen(benchmark::State& state) {
    AppState& s = fullDrawing();
    const std::string path = (folder() / "full.pmd").string();
    for (auto _ : state) {
        if (!writeDrawing(s, path)) state.SkipWithError("the save failed");
        if (!readDrawing(s, path)) state.SkipWithError("the open failed");
    }
    if (s.objects.nextObjectIndex != ObjectTable::MaxObjects + 1) state.SkipWithError("objects were lost");
    state.counters["objects"] = s.objects.nextObjectIndex - 1;
    state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveAndOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same bytes, written (and flushed to the disk, as a save is) and read
// back with nothing done to them.
void BM_RawWriteAndRead(benchmark::State& state) {
    AppState& s = fullDrawing();
    const std::string saved = (folder() / "full.pmd").string();
    if (!writeDrawing(s, saved)) state.SkipWithError("the save failed");
    std::vector<char> bytes(fs::file_size(saved));
    {
        std::FILE* f = std::fopen(saved.c_str(), "rb");
        if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read failed");
        if (f) std::fclose(f);
    }
    const std::string path = (folder() / "raw.pmd").string();
    std::vector<char> back(bytes.size());
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fflush(out);
        ::fsync(::fileno(out));
        std::fclose(out);
        std::FILE* in = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(back.data(), 1, back.size(), in));
        std::fclose(in);
    }
}
BENCHMARK(BM_RawWriteAndRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the time per iteration of each benchmark for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) perIteration[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto files = reporter.perIteration.find("BM_SaveAndOpen");
    const auto raw = reporter.perIteration.find("BM_RawWriteAndRead");
    int status = 1;
    if (files != reporter.perIteration.end() && raw != reporter.perIteration.end() && raw->second > 0) {
        const double ratio = files->second / raw->second;
        std::printf("save and open of %d objects: %.2f times the raw write and read of the same bytes (at most 3)\n",
                    ObjectTable::MaxObjects, ratio);
        status = ratio <= 3.0 ? 0 : 1;
    } else {
        std::printf("no ratio: both benchmarks must run (filter neither out)\n");
    }
    std::error_code ec;
    fs::remove_all(folder(), ec);
    benchmark::Shutdown();
    return status;
}
