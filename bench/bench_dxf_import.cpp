// Open DXF of an 80,000-entity Release 12 file (a quarter of it texts, which
// the drawing area's real fonts measure), without the closing repaint, beside
// reading the same file's pairs alone, the two in turns within one loop so
// that both meet the machine as it is at the time; of each, its fastest turn.
// The ratio of the two must stay at most 3 and the peak memory at most
// 100 MB. The file holds more than a drawing can: the rows imported are
// reported. Its layer names and texts are Cyrillic in the Windows-1251 its
// header declares, some texts with a "%%d", so that each is decoded on the
// way. The pairs are read by the program's own reader, which slows with the
// open; so the open is judged in the same turns against the file's lines read
// by the standard library too, a reference no change to the program moves:
// at most 2.25 times as long.
//
// And Open DXF of one block of 39,900 lines inserted 39,900 times (a 3.6 MB
// file whose copies could fill 20,000 drawings), beside the open of 79,900
// plain lines in the same run: at most 2 times as long.
//
// And Open DXF of a block of one line and 40,000 inserts of an empty block,
// inserted once as a grid of 100 by 100 (a 2 MB file whose walk, member by
// member for each of its 10,000 copies, would take most of a minute), beside
// reading its pairs in turns: at most 2 times as long.
//
// And Open DXF of a library of 320 blocks of 1,000 lines that nothing
// inserts, then the drawing: a block of 20 lines inserted 1,000 times and
// 20,000 lines (an 8 MB file whose library would crowd out the drawing if
// its members took the drawing's room), beside reading its pairs in turns:
// at most 3 times as long, and the drawing opened whole.
//
// And Open DXF of 3,000,000 inserts of names no block defines, all but the
// first 80,000 each of a name of its own (an 84 MB file), within the peak
// memory above.
//
// And Open DXF of a block of 1,800 elliptic arcs inserted once (a 56 KB file
// whose copies fill the drawing), within the peak memory above.
//
// And Open DXF of a library of 81 blocks of 1,000 lines that nothing
// inserts, then 10,000 blocks of 10 lines, every tenth inserted once, no
// block with its ENDBLK (an 11 MB file whose blocks are let go with the
// library's and read again, each to where the next BLOCK record ends it,
// and whose drawing fits), beside reading its pairs in turns: at most 3
// times as long.
#include "core/startup.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_pairs.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "wiring/wiring.h"

#include "dxf_plan_file.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

using namespace pel;

namespace {

namespace fs = std::filesystem;

constexpr int Entities = 80000;
// Open DXF of those entities over the reading of the file's lines. Pinned to
// two cores of a quiet machine, alternating the builds, the reader as it
// stood before its judging, framing and line types were made cheaper gave
// 2.33 to 2.36 times in whole runs (2.24 to 2.42 in single repetitions), and
// the reader since 2.06 to 2.14 (2.06 to 2.17): the bound catches a reader
// slower by a tenth as a whole, its pair reading and all. A machine busy
// with other work lifts every build's figure, by up to a sixth.
constexpr double OpenOverLines = 2.25;

const std::string& dxfPath() {
    static const std::string path = [] {
        const fs::path p = fs::temp_directory_path() / ("pelmora-bench-dxf-" + std::to_string(::getpid()) + ".dxf");
        // "Слой" (layer) and "Блок" (block) in Windows-1251: as long as the
        // words they stand for, so that the texts measured stay as long.
        pel::bench::writeDxfPlan(p.string(), Entities, {"\xD1\xEB\xEE\xE9 ", "\xC1\xEB\xEE\xEA ", "ANSI_1251"});
        return p.string();
    }();
    return path;
}

// Pairs as a DXF file writes them, each line ended by CR LF.
void pair(std::string& out, int code, const std::string& value) {
    char c[8];
    std::snprintf(c, sizeof c, "%3d\r\n", code);
    out += c;
    out += value;
    out += "\r\n";
}

void lineEntity(std::string& out, int i) {
    pair(out, 0, "LINE");
    pair(out, 8, "0");
    pair(out, 10, std::to_string(i % 400));
    pair(out, 20, std::to_string(i / 400));
    pair(out, 11, std::to_string(i % 400) + ".5");
    pair(out, 21, std::to_string(i / 400) + ".5");
}

constexpr int BlockLines = 39900, Inserts = 39900, PlainLines = 79900;

const std::string& writtenFile(const char* name, const std::string& bytes) {
    static std::map<std::string, std::string> paths;
    std::string& path = paths[name];
    if (path.empty()) {
        path = (fs::temp_directory_path() /
                ("pelmora-bench-" + std::string(name) + "-" + std::to_string(::getpid()) + ".dxf"))
                   .string();
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
        std::fclose(f);
    }
    return path;
}

const std::string& hugeInsertsPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "BLOCKS"), pair(out, 0, "BLOCK"), pair(out, 2, "B"), pair(out, 10, "0"),
            pair(out, 20, "0");
        for (int i = 0; i < BlockLines; ++i) lineEntity(out, i);
        pair(out, 0, "ENDBLK"), pair(out, 0, "ENDSEC"), pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        for (int i = 0; i < Inserts; ++i) {
            pair(out, 0, "INSERT"), pair(out, 8, "0"), pair(out, 2, "B");
            pair(out, 10, std::to_string(i % 200 * 500)), pair(out, 20, std::to_string(i / 200 * 500));
        }
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("inserts", out);
    }();
    return path;
}

constexpr int EmptyInserts = 40000, GridSide = 100;

const std::string& hostileInsertsPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "BLOCKS"), pair(out, 0, "BLOCK"), pair(out, 2, "E"),
            pair(out, 0, "ENDBLK");
        pair(out, 0, "BLOCK"), pair(out, 2, "G");
        lineEntity(out, 1);
        for (int i = 0; i < EmptyInserts; ++i) {
            pair(out, 0, "INSERT"), pair(out, 8, "0"), pair(out, 2, "E");
            pair(out, 10, std::to_string(i % 200)), pair(out, 20, std::to_string(i / 200));
        }
        pair(out, 0, "ENDBLK"), pair(out, 0, "ENDSEC"), pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        pair(out, 0, "INSERT"), pair(out, 2, "G"), pair(out, 70, std::to_string(GridSide));
        pair(out, 71, std::to_string(GridSide)), pair(out, 44, "1"), pair(out, 45, "1");
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("hostile", out);
    }();
    return path;
}

constexpr int LibraryBlocks = 320, LibraryBlockLines = 1000, SeatLines = 20, Seats = 1000, LibraryPlainLines = 20000;
// The drawing's rows: the copies, the plain lines, the inserts and the
// block's members, kept hidden where the drawing has room for them, and the
// layer name.
constexpr int LibraryDrawingRows = SeatLines * Seats + LibraryPlainLines + Seats + SeatLines + 1;

// A block of `lines` lines, with its ENDBLK where `ended`.
void blockOfLines(std::string& out, const std::string& name, int lines, bool ended = true) {
    pair(out, 0, "BLOCK"), pair(out, 2, name), pair(out, 10, "0"), pair(out, 20, "0");
    for (int i = 0; i < lines; ++i) lineEntity(out, i);
    if (ended) pair(out, 0, "ENDBLK");
}

const std::string& libraryPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "BLOCKS");
        for (int b = 0; b < LibraryBlocks; ++b) blockOfLines(out, "PART" + std::to_string(b), LibraryBlockLines);
        blockOfLines(out, "SEAT", SeatLines);
        pair(out, 0, "ENDSEC"), pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        for (int i = 0; i < Seats; ++i) {
            pair(out, 0, "INSERT"), pair(out, 8, "0"), pair(out, 2, "SEAT");
            pair(out, 10, std::to_string(i % 40 * 500)), pair(out, 20, std::to_string(i / 40 * 500));
        }
        for (int i = 0; i < LibraryPlainLines; ++i) lineEntity(out, i);
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("library", out);
    }();
    return path;
}

constexpr int DistinctNames = 3000000;

// A drawing's worth of inserts of one name no block defines, then inserts
// each of a name of its own that none defines either: those past the
// drawing's, which no row keeps, are the names that must take no memory
// each. Written out a part at a time: the file's text held whole would be
// the benchmark's memory, not the open's.
const std::string& distinctNamesPath() {
    static const std::string path = [] {
        const std::string p =
            (fs::temp_directory_path() / ("pelmora-bench-names-" + std::to_string(::getpid()) + ".dxf")).string();
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (!f) std::abort();
        std::string out;
        const auto flush = [&out, f] {
            if (std::fwrite(out.data(), 1, out.size(), f) != out.size()) std::abort();
            out.clear();
        };
        pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        for (int i = 0; i < DistinctNames; ++i) {
            pair(out, 0, "INSERT"), pair(out, 2, i < Entities ? std::string("N") : "N" + std::to_string(i));
            if (out.size() > (size_t{1} << 20)) flush();
        }
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        flush();
        std::fclose(f);
        return p;
    }();
    return path;
}

constexpr int UnendedLibraryBlocks = 81, UnendedBlocks = 10000, UnendedBlockLines = 10, UnendedInsertedEvery = 10;
// As the library's: the copies, the inserts, the members of the blocks
// inserted and the layer name.
constexpr int UnendedInserts = UnendedBlocks / UnendedInsertedEvery;
constexpr int UnendedDrawingRows = 2 * UnendedInserts * UnendedBlockLines + UnendedInserts + 1;

const std::string& unendedBlocksPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "BLOCKS");
        for (int b = 0; b < UnendedLibraryBlocks; ++b)
            blockOfLines(out, "PART" + std::to_string(b), LibraryBlockLines, false);
        for (int b = 0; b < UnendedBlocks; ++b) blockOfLines(out, "B" + std::to_string(b), UnendedBlockLines, false);
        pair(out, 0, "ENDSEC"), pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        for (int b = 0; b < UnendedBlocks; b += UnendedInsertedEvery) {
            pair(out, 0, "INSERT"), pair(out, 8, "0"), pair(out, 2, "B" + std::to_string(b));
            pair(out, 10, std::to_string(b % 100 * 500)), pair(out, 20, std::to_string(b / 100 * 500));
        }
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("unended", out);
    }();
    return path;
}

// A block of 1,800 elliptic arcs, each all but a sliver of an ellipse 200
// units across, inserted once (a 56 KB file): each copy is cut into its 178
// lines as it is placed, within the drawing's room, and the block keeps one
// row an arc, not the 320,000 rows of its lines.
constexpr int BlockArcs = 1800;

const std::string& arcsInABlockPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "BLOCKS"), pair(out, 0, "BLOCK"), pair(out, 2, "ARCS");
        for (int i = 0; i < BlockArcs; ++i)
            pair(out, 0, "ELLIPSE"), pair(out, 11, "100"), pair(out, 40, "0.5"), pair(out, 42, "6.2");
        pair(out, 0, "ENDBLK"), pair(out, 0, "ENDSEC"), pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        pair(out, 0, "INSERT"), pair(out, 2, "ARCS"), pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("arcs", out);
    }();
    return path;
}

const std::string& plainLinesPath() {
    static const std::string& path = []() -> const std::string& {
        std::string out;
        pair(out, 0, "SECTION"), pair(out, 2, "ENTITIES");
        for (int i = 0; i < PlainLines; ++i) lineEntity(out, i);
        pair(out, 0, "ENDSEC"), pair(out, 0, "EOF");
        return writtenFile("lines", out);
    }();
    return path;
}

struct App {
    QtSurface pic1;
    AppState s;
    App() {
        installRoutines(s.routines);
        s.platform.pic1 = &pic1;
        formLoad(s);
    }
};

App& app() {
    static const std::unique_ptr<App> a = std::make_unique<App>();
    return *a;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The processor time of every thread of the process, in milliseconds: the
// open measures texts on threads of its own, which a busy machine slows
// more than the wall clock tells of the work.
double processCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Open DXF of the file and the reading of its pairs in turns, and of its
// lines where `besideLines`; of each, the fastest turn, which a machine busy
// with other work disturbs least.
void openBesidePairs(benchmark::State& state, const std::string& path, bool besideLines = false) {
    App& a = app();
    double open = std::numeric_limits<double>::infinity(), pairs = open, lines = open, openCpu = open, pairsCpu = open;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        double c0 = processCpuMs();
        bench::readPairs(path);
        pairs = std::min(pairs, msSince(t0));
        pairsCpu = std::min(pairsCpu, processCpuMs() - c0);
        if (besideLines) {
            t0 = Clock::now();
            bench::readLines(path);
            lines = std::min(lines, msSince(t0));
        }
        t0 = Clock::now();
        c0 = processCpuMs();
        if (!importDxf(a.s, path, false)) state.SkipWithError("the import failed");
        open = std::min(open, msSince(t0));
        openCpu = std::min(openCpu, processCpuMs() - c0);
    }
    state.counters["open_ms"] = open;
    state.counters["pairs_ms"] = pairs;
    if (besideLines) state.counters["lines_ms"] = lines;
    state.counters["open_cpu_ms"] = openCpu;
    state.counters["pairs_cpu_ms"] = pairsCpu;
    state.counters["rows"] = a.s.objects.nextObjectIndex - 1;
}

void BM_OpenDxfBesideItsPairs(benchmark::State& state) { openBesidePairs(state, dxfPath(), true); }
BENCHMARK(BM_OpenDxfBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_OpenHostileInsertsBesideItsPairs(benchmark::State& state) { openBesidePairs(state, hostileInsertsPath()); }
BENCHMARK(BM_OpenHostileInsertsBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_OpenLibraryBesideItsPairs(benchmark::State& state) { openBesidePairs(state, libraryPath()); }
BENCHMARK(BM_OpenLibraryBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

void BM_OpenDistinctNamesBesideItsPairs(benchmark::State& state) { openBesidePairs(state, distinctNamesPath()); }
BENCHMARK(BM_OpenDistinctNamesBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);
void BM_OpenUnendedBlocksBesideItsPairs(benchmark::State& state) { openBesidePairs(state, unendedBlocksPath()); }
BENCHMARK(BM_OpenUnendedBlocksBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);
void BM_OpenArcsInABlockBesideItsPairs(benchmark::State& state) { openBesidePairs(state, arcsInABlockPath()); }
BENCHMARK(BM_OpenArcsInABlockBesideItsPairs)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<1.0, 3>);

std::string hugeInsertsMessage;

void BM_OpenHugeInserts(benchmark::State& state) {
    App& a = app();
    const std::string& path = hugeInsertsPath();
    for (auto _ : state) {
        const FileResult r = importDxf(a.s, path, false);
        if (!r) state.SkipWithError("the import failed");
        hugeInsertsMessage = r.message;
    }
}
BENCHMARK(BM_OpenHugeInserts)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0, 3>);

void BM_OpenPlainLines(benchmark::State& state) {
    App& a = app();
    const std::string& path = plainLinesPath();
    for (auto _ : state)
        if (!importDxf(a.s, path, false)) state.SkipWithError("the import failed");
}
BENCHMARK(BM_OpenPlainLines)->Unit(benchmark::kMillisecond)->Apply(pel::bench::timing<2.0, 3>);

} // namespace

int main(int argc, char** argv) {
    // The files are written before any is opened: the text of a file being
    // written is the benchmark's memory, not the open's, and would count in
    // the peak beside the rows an earlier open left.
    for (const std::string* p : {&dxfPath(), &hugeInsertsPath(), &plainLinesPath(), &hostileInsertsPath(),
                                 &libraryPath(), &distinctNamesPath(), &unendedBlocksPath(), &arcsInABlockPath()})
        benchmark::DoNotOptimize(p);
    return bench::runJudged(argc, argv, [](const bench::RatioReporter& times) {
        const double ratio = times.counterRatio("BM_OpenDxfBesideItsPairs", "open_ms", "pairs_ms");
        const double overLines = times.counterRatio("BM_OpenDxfBesideItsPairs", "open_ms", "lines_ms");
        const double inserts = times.ratio("BM_OpenHugeInserts", "BM_OpenPlainLines");
        const double hostile = times.counterRatio("BM_OpenHostileInsertsBesideItsPairs", "open_ms", "pairs_ms");
        const double library = times.counterRatio("BM_OpenLibraryBesideItsPairs", "open_ms", "pairs_ms");
        const double unended = times.counterRatio("BM_OpenUnendedBlocksBesideItsPairs", "open_ms", "pairs_ms");
        const double cpu = times.counterRatio("BM_OpenDxfBesideItsPairs", "open_cpu_ms", "pairs_cpu_ms");
        const double hostileCpu =
            times.counterRatio("BM_OpenHostileInsertsBesideItsPairs", "open_cpu_ms", "pairs_cpu_ms");
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const double peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        std::error_code ec;
        for (const std::string* p : {&dxfPath(), &hugeInsertsPath(), &plainLinesPath(), &hostileInsertsPath(),
                                     &libraryPath(), &distinctNamesPath(), &unendedBlocksPath(), &arcsInABlockPath()})
            fs::remove(*p, ec);
        if (!bench::measured({ratio, overLines, inserts, hostile, library, unended})) return 1;
        const auto libraryRows = static_cast<int>(times.counters.at("BM_OpenLibraryBesideItsPairs.rows"));
        const auto unendedRows = static_cast<int>(times.counters.at("BM_OpenUnendedBlocksBesideItsPairs.rows"));
        std::printf("Open DXF of %d entities (%d rows imported): %.2f times reading its pairs alone (at most 3); "
                    "peak memory %.1f MB (at most 100)\n",
                    Entities, static_cast<int>(times.counters.at("BM_OpenDxfBesideItsPairs.rows")), ratio, peakMB);
        std::printf("The same Open DXF: %.2f times reading the file's lines with the standard library (at most "
                    "%.2f)\n",
                    overLines, OpenOverLines);
        std::printf("Open DXF of one block of %d lines inserted %d times: %.2f times the open of %d plain lines "
                    "(at most 2)\n  %s\n",
                    BlockLines, Inserts, inserts, PlainLines, hugeInsertsMessage.c_str());
        std::printf("Open DXF of a block of a line and %d inserts of an empty block, inserted as a %d by %d grid: "
                    "%.2f times reading its pairs alone (at most 2)\n",
                    EmptyInserts, GridSide, GridSide, hostile);
        std::printf("Open DXF of a library of %d blocks of %d lines nothing inserts, then %d inserts of a block of %d "
                    "lines and %d lines (%d rows imported of %d): %.2f times reading its pairs alone (at most 3)\n",
                    LibraryBlocks, LibraryBlockLines, Seats, SeatLines, LibraryPlainLines, libraryRows,
                    LibraryDrawingRows, library);
        std::printf("Open DXF of %d inserts of names no block defines, all but the first %d each of its own (their "
                    "memory within the peak above): %.2f times reading its pairs alone\n",
                    DistinctNames, Entities,
                    times.counterRatio("BM_OpenDistinctNamesBesideItsPairs", "open_ms", "pairs_ms"));
        std::printf(
            "Open DXF of a library of %d blocks of %d lines nothing inserts, then %d blocks of %d lines, one "
            "in %d inserted once, none with its ENDBLK (%d rows imported of %d): %.2f times reading its pairs alone "
            "(at most 3)\n",
            UnendedLibraryBlocks, LibraryBlockLines, UnendedBlocks, UnendedBlockLines, UnendedInsertedEvery,
            unendedRows, UnendedDrawingRows, unended);
        std::printf("Open DXF of a block of %d elliptic arcs inserted once (%d rows imported; its memory within the "
                    "peak above): %.2f times reading its pairs alone\n",
                    BlockArcs, static_cast<int>(times.counters.at("BM_OpenArcsInABlockBesideItsPairs.rows")),
                    times.counterRatio("BM_OpenArcsInABlockBesideItsPairs", "open_ms", "pairs_ms"));
        std::printf("In processor time of all threads: %.2f and %.2f times reading their pairs\n", cpu, hostileCpu);
        return ratio <= 3.0 && overLines <= OpenOverLines && peakMB <= 100.0 && inserts <= 2.0 && hostile <= 2.0 &&
                       library <= 3.0 && unended <= 3.0 && libraryRows == LibraryDrawingRows &&
                       unendedRows == UnendedDrawingRows
                   ? 0
                   : 1;
    });
}
