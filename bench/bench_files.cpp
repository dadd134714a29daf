// Saving and opening a full drawing of 79,900 objects, beside writing and
// reading the very same bytes with plain file calls in turns within the same
// loop: once on the disk, both sides waiting for the data to reach it, at
// most 3; and once in memory (a tmpfs, where that wait costs nothing) with
// the raw side not waiting, at most 2.5. Each ratio is the file layer's own
// cost. And opening the
// display benchmark's drawing until its picture is painted, on the real
// surface with real fonts, beside saving it: shown, not judged, since the
// save is mostly its wait for the disk and so says little about the open;
// the open is judged by the cold surface below and by the first open in a
// new window (bench_window_open). And the same open on a
// cold surface, as a new window has it (its fonts, pens, text layouts and
// band threads not yet made), beside the full repaint of the same drawing on
// a warm one: at most 1.5.
#include "core/startup.h"
#include "display/redraw.h"
#include "files/drawing_file.h"
#include "model/object_table.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "wiring/wiring.h"

#include <benchmark/benchmark.h>

#include "full_drawing.h"
#include "ratio_reporter.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace pel;

namespace {

namespace fs = std::filesystem;

fs::path makeFolder(const fs::path& parent) {
    fs::path d = parent / ("pelmora-bench-files-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// On the disk.
const fs::path& folder() {
    static const fs::path dir = makeFolder(fs::temp_directory_path());
    return dir;
}

// In memory where the system has a tmpfs; else on the disk, and the ratio
// then still holds the program's wait for the disk.
const fs::path& memoryFolder() {
    static const fs::path dir = [] {
        std::error_code ec;
        return makeFolder(fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path());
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
        const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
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
            case 0:
            case 1:
                o.kind = Kind::Circle;
                o.radius = 10;
                break;
            case 2:
            case 3:
                o.kind = Kind::Arc;
                o.radius = 10;
                o.x3 = x;
                o.y3 = y + 20;
                o.x4 = x + 5;
                o.y4 = y + 5;
                o.endAngle = 1.5;
                break;
            case 4:
                o.kind = Kind::Text;
                o.x2 = 12;
                o.text = "Room " + std::to_string(i);
                o.fontName = "Arial";
                break;
            case 5:
                o.kind = Kind::OrthoDimension;
                o.x5 = x + 15;
                o.y5 = y - 10;
                o.text = "2'-6\"";
                o.fontName = "Arial";
                break;
            default: o.kind = Kind::Line; break;
            }
            commitNewRow(*st);
        }
        return st;
    }();
    return *s;
}

// This thread's processor time, in milliseconds: on a busy machine it moves
// less than the time on the clock.
double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Save and open through the file layer, and the raw write (flushed to the
// disk as a save is, when `wait`) and read of the very same bytes, in turns
// within one loop, so both meet the machine in the same state; each is
// reported as its mean time per turn, on the clock (judged) and in processor
// time (shown).
void saveOpenAndRaw(benchmark::State& state, const fs::path& where, bool wait) {
    using Clock = std::chrono::steady_clock;
    AppState& s = fullDrawing();
    const std::string path = (where / "full.pmd").string();
    if (!writeDrawing(s, path)) state.SkipWithError("the save failed");
    std::vector<char> bytes(fs::file_size(path));
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) state.SkipWithError("read failed");
        if (f) std::fclose(f);
    }
    const std::string raw = (where / "raw.pmd").string();
    std::vector<char> back(bytes.size());
    double ours = 0, plain = 0, oursCpu = 0, plainCpu = 0;
    int64_t turns = 0;
    for (auto _ : state) {
        const double c0 = threadCpuMs();
        const Clock::time_point t0 = Clock::now();
        if (!writeDrawing(s, path)) state.SkipWithError("the save failed");
        if (!readDrawing(s, path)) state.SkipWithError("the open failed");
        const Clock::time_point t1 = Clock::now();
        const double c1 = threadCpuMs();
        std::FILE* out = std::fopen(raw.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fflush(out);
        if (wait) ::fsync(::fileno(out));
        std::fclose(out);
        std::FILE* in = std::fopen(raw.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(back.data(), 1, back.size(), in));
        std::fclose(in);
        const Clock::time_point t2 = Clock::now();
        const double c2 = threadCpuMs();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
        oursCpu += c1 - c0;
        plainCpu += c2 - c1;
        ++turns;
    }
    if (s.objects.nextObjectIndex != ObjectTable::MaxObjects + 1) state.SkipWithError("objects were lost");
    bench::meanPerTurn(state, turns,
                       {{"ours_ms", ours}, {"raw_ms", plain}, {"ours_cpu_ms", oursCpu}, {"raw_cpu_ms", plainCpu}});
    state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}

void BM_SaveAndOpen(benchmark::State& state) { saveOpenAndRaw(state, folder(), true); }
BENCHMARK(BM_SaveAndOpen)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

void BM_SaveAndOpenInMemory(benchmark::State& state) { saveOpenAndRaw(state, memoryFolder(), false); }
BENCHMARK(BM_SaveAndOpenInMemory)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

// The display benchmark's drawing, saved on the disk as the user saves it.
bench::FullDrawing& shown() {
    static bench::FullDrawing d(ObjectTable::MaxObjects);
    return d;
}

std::string shownPath() { return (folder() / "shown.pmd").string(); }

void BM_SaveShown(benchmark::State& state) {
    AppState& s = shown().s;
    for (auto _ : state)
        if (!writeDrawing(s, shownPath())) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveShown)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

// Open Drawing's read, which shows the drawing's extents and repaints, until
// the picture is painted.
void BM_OpenToPainted(benchmark::State& state) {
    bench::FullDrawing& d = shown();
    if (!writeDrawing(d.s, shownPath())) state.SkipWithError("the save failed");
    for (auto _ : state) {
        if (!readDrawing(d.s, shownPath())) state.SkipWithError("the open failed");
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
    if (d.s.objects.nextObjectIndex != ObjectTable::MaxObjects + 1) state.SkipWithError("objects were lost");
}
BENCHMARK(BM_OpenToPainted)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

// The same open into a surface made just before it, as a new window's is.
void BM_OpenCold(benchmark::State& state) {
    bench::FullDrawing& d = shown();
    if (!writeDrawing(d.s, shownPath())) state.SkipWithError("the save failed");
    Surface* warm = d.s.platform.pic1;
    for (auto _ : state) {
        state.PauseTiming();
        auto cold = std::make_unique<QtSurface>(bench::AreaWidth, bench::AreaHeight);
        cold->setScale(warm->scale());
        d.s.platform.pic1 = cold.get();
        state.ResumeTiming();
        if (!readDrawing(d.s, shownPath())) state.SkipWithError("the open failed");
        benchmark::DoNotOptimize(cold->image().constBits());
        state.PauseTiming();
        d.s.platform.pic1 = warm;
        cold.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCold)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

void BM_RedrawShown(benchmark::State& state) {
    bench::FullDrawing& d = shown();
    for (auto _ : state) {
        redrawAll(d.s);
        benchmark::DoNotOptimize(d.pic.image().constBits());
    }
}
BENCHMARK(BM_RedrawShown)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<0.5, 5>);

} // namespace

int main(int argc, char** argv) {
    const int status = bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double files = times.counterRatio("BM_SaveAndOpen", "ours_ms", "raw_ms");
        const double inMemory = times.counterRatio("BM_SaveAndOpenInMemory", "ours_ms", "raw_ms");
        const double open = times.ratio("BM_OpenToPainted", "BM_SaveShown");
        const double cold = times.ratio("BM_OpenCold", "BM_RedrawShown");
        if (!bench::measured({files, inMemory, open, cold})) return 1;
        // Shown beside them, not judged: the same ratios in processor time.
        const double filesCpu = times.counterRatio("BM_SaveAndOpen", "ours_cpu_ms", "raw_cpu_ms");
        const double inMemoryCpu = times.counterRatio("BM_SaveAndOpenInMemory", "ours_cpu_ms", "raw_cpu_ms");
        std::printf("save and open of %d objects: %.2f times the raw write and read of the same bytes, both waiting "
                    "for the disk (at most 3; %.2f in processor time)\n",
                    ObjectTable::MaxObjects, files, filesCpu);
        std::printf("save and open of %d objects: %.2f times the raw write and read of the same bytes, neither "
                    "waiting for the disk (at most 2.5; %.2f in processor time)\n",
                    ObjectTable::MaxObjects, inMemory, inMemoryCpu);
        std::printf("open of %d objects to the painted picture: %.2f times their save (shown, not judged)\n",
                    ObjectTable::MaxObjects, open);
        std::printf("open of %d objects to the painted picture on a cold surface: %.2f times their full redraw "
                    "(at most 1.5)\n",
                    ObjectTable::MaxObjects, cold);
        return files <= 3 && inMemory <= 2.5 && cold <= 1.5 ? 0 : 1;
    });
    std::error_code ec;
    fs::remove_all(folder(), ec);
    fs::remove_all(memoryFolder(), ec);
    return status;
}
