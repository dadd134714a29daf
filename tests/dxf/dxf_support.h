// Helpers of the DXF import tests: files written as pairs, scanned or opened
// as a drawing through the same reader Open DXF uses.
#pragma once

#include "../files/file_test_support.h"
#include "dxf/dxf_import.h"
#include "dxf/dxf_reader.h"
#include "model/state.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace pel::test {

// A struct of its own, so that `+` joining two lists is found from any test.
struct Pairs : std::vector<std::pair<int, std::string>> {
    using vector::vector;
};

// Pairs as a DXF file writes them: the code right-justified in three
// characters, each line ending CR LF (or `eol`).
inline std::string dxfText(const Pairs& pairs, const std::string& eol = "\r\n") {
    std::string out;
    char code[16];
    for (const auto& [c, v] : pairs) {
        std::snprintf(code, sizeof code, "%3d", c);
        out += code + eol + v + eol;
    }
    return out;
}

inline Pairs operator+(Pairs a, const Pairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Pairs layerTable(const std::vector<std::string>& names) {
    Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {70, "     " + std::to_string(names.size())}};
    for (const std::string& n : names) p = p + Pairs{{0, "LAYER"}, {2, n}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"}};
    return p + Pairs{{0, "ENDTAB"}, {0, "ENDSEC"}};
}

inline Pairs entitiesSection(const Pairs& body) {
    return Pairs{{0, "SECTION"}, {2, "ENTITIES"}} + body + Pairs{{0, "ENDSEC"}};
}

inline std::string dxfFile(const Pairs& sections) { return dxfText(sections + Pairs{{0, "EOF"}}); }

// A quarter of a turn of an elliptic arc, its half-axes 20 and 10 units:
// 45 lines of 4 units or less once opened.
inline const Pairs QuarterEllipse = {{0, "ELLIPSE"}, {10, "5"},   {20, "5"}, {11, "20"},
                                     {21, "0"},      {40, "0.5"}, {41, "0"}, {42, "1.5707963267948966"}};

inline DxfScanOutcome scanText(const std::string& text, DxfScan& scan, int32_t limit = 79900) {
    DxfPairs pairs(text);
    return scanDxf(pairs, scan, limit);
}

inline DxfScan scanned(const Pairs& sections) {
    DxfScan scan;
    EXPECT_EQ(scanText(dxfFile(sections), scan), DxfScanOutcome::Done);
    return scan;
}

// The running test's own folder, emptied when the test first asks for it and
// kept while it runs.
inline std::filesystem::path workFolder() { return ownFolder(); }

// The bytes written to a file of the test's own folder and opened as the
// drawing; the path is handed back for further checks.
inline FileResult importBytes(AppState& s, const std::string& bytes, const std::string& name = "site.dxf",
                              std::string* pathOut = nullptr) {
    const auto path = workFolder() / name;
    writeBytes(path, bytes);
    if (pathOut) *pathOut = path.string();
    return importDxf(s, path.string());
}

inline FileResult importPairs(AppState& s, const Pairs& sections) { return importBytes(s, dxfFile(sections)); }

// The drawing rows that are neither work rows nor layer names.
inline std::vector<DrawingObject> objectRows(const AppState& s) {
    std::vector<DrawingObject> out;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].kind != Kind::LayerName) out.push_back(s.objects[i]);
    return out;
}

// The drawing rows shown: neither the rows of blocks and inserts set "out"
// nor layer names.
inline std::vector<DrawingObject> visibleRows(const AppState& s) {
    std::vector<DrawingObject> out;
    for (const DrawingObject& o : objectRows(s))
        if (o.visible()) out.push_back(o);
    return out;
}

} // namespace pel::test
