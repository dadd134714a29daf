// What the fuzz targets share: one state for the whole run, the input put in
// a file the readers open, and checks that end the run when a reader let a
// value no drawing holds into the state.
#pragma once

#include "core/startup.h"
#include "model/state.h"
#include "files/file_result.h"
#include "wiring/wiring.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace pel::fuzz {

inline AppState& state() {
    static const std::unique_ptr<AppState> s = [] {
        auto st = std::make_unique<AppState>();
        installRoutines(st->routines);
        formLoad(*st);
        return st;
    }();
    return *s;
}

// The input as a file: the readers take a path, as the program hands them.
inline const std::string& inputFile(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        const std::filesystem::path shm("/dev/shm");
        const auto dir = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        return (dir / ("pelmora-fuzz-" + std::to_string(::getpid()) + ".bin")).string();
    }();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) __builtin_trap();
    if (size && std::fwrite(data, 1, size, f) != size) __builtin_trap();
    std::fclose(f);
    return path;
}

inline void require(bool ok) {
    if (!ok) __builtin_trap();
}

inline bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= 1.0e9; }

// Every row below the next free one holds what a drawing can hold.
inline void requireSaneTable(const AppState& s, int32_t from) {
    const ObjectTable& t = s.objects;
    require(t.nextObjectIndex >= 0 && t.nextObjectIndex <= ObjectTable::MaxObjects + 1);
    for (int32_t i = from; i < t.nextObjectIndex; ++i) {
        const DrawingObject& o = t[i];
        require(o.layer >= 0 && o.layer < LayerTable::MaxLayers);
        for (const double v : {double(o.x1), double(o.y1), double(o.x2), double(o.y2), double(o.x3), double(o.y3),
                               double(o.x4), double(o.y4), double(o.x5), double(o.y5), double(o.radius), o.startAngle,
                               o.endAngle, o.textAngle})
            require(sane(v));
    }
    require(s.layers.layerCount >= 0 && s.layers.layerCount <= LayerTable::MaxLayers);
}

// A library reader fed the input twice, into an empty library and then over
// what it took, so that the "already loaded" test meets every name the input
// can hold. A refused file leaves the count; every row kept is sound.
template <typename Element>
void readLibraryTwice(AppState& s, const std::string& path, int32_t& count, const std::vector<Element>& rows,
                      FileResult (*read)(AppState&, const std::string&), bool (*rowOk)(const Element&)) {
    count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t before = count;
        const FileResult r = read(s, path);
        require(r.ok() || count == before);
        require(count >= 0 && count <= static_cast<int32_t>(rows.size()));
        for (int32_t i = 0; i < count; ++i) require(rowOk(rows[static_cast<size_t>(i)]));
    }
}

} // namespace pel::fuzz
