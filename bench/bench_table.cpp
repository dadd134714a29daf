// The drawing database at its full size: appending 79,900 objects, undoing and
// redoing 30,000 records, and the memory a full table takes.
#include "core/undo.h"
#include "model/object_table.h"
#include "model/state.h"
#include "wiring/wiring.h"

#include "brief.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace pel;

namespace {

void fill(AppState& s, int32_t rows, int32_t perGroup) {
    for (int32_t i = 0; i < rows; ++i) {
        appendLine(s, {static_cast<float>(i), 0}, {static_cast<float>(i) + 10, 0});
        commitNewRow(s);
        if ((i + 1) % perGroup == 0) UndoGroup{s}; // the rows so far are one undo step
    }
    UndoGroup{s}; // the rows so far are one undo step
}

void BM_AppendFullTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<AppState>();
        installRoutines(s->routines);
        state.ResumeTiming();
        fill(*s, ObjectTable::MaxObjects, 1);
        benchmark::DoNotOptimize(s->objects.nextObjectIndex);
    }
    state.counters["objects"] = ObjectTable::MaxObjects;
}
BENCHMARK(BM_AppendFullTable)->Unit(benchmark::kMillisecond)->Apply(bench::timing<0.5>);

// One operation of 15,000 rows undone and redone: 30,000 records inverted.
void BM_UndoRedo30000Records(benchmark::State& state) {
    auto s = std::make_unique<AppState>();
    installRoutines(s->routines);
    fill(*s, 15000, 15000);
    for (auto _ : state) {
        undo(*s);
        redo(*s);
    }
    state.counters["records"] = 30000;
}
BENCHMARK(BM_UndoRedo30000Records)->Unit(benchmark::kMillisecond)->Apply(bench::timing<0.5>);

size_t tableBytes(const AppState& s) {
    size_t bytes = sizeof(DrawingObject) * s.objects.rows.capacity();
    for (const DrawingObject& o : s.objects.rows) {
        for (const std::string* str : {&o.text, &o.fontName, &o.associateName, &o.dxfTag})
            if (str->capacity() > 15) bytes += str->capacity() + 1; // beyond the short-string buffer
    }
    return bytes + sizeof(UndoRecord) * s.undo.records.capacity();
}

void BM_MemoryOfAFullTable(benchmark::State& state) {
    auto s = std::make_unique<AppState>();
    installRoutines(s->routines);
    fill(*s, ObjectTable::MaxObjects, 1);
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = tableBytes(*s));
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("full table: %d objects, %.1f MiB with the undo ring\n", ObjectTable::MaxObjects,
                static_cast<double>(bytes) / (1024.0 * 1024.0));
}
BENCHMARK(BM_MemoryOfAFullTable)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
