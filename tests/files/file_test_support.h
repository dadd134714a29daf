// Helpers of the file tests: a folder of its own for each test, bytes in and
// out of files, the checked-in fixtures, rows put into a drawing, and a
// snapshot of everything a refused file must leave as it was.
#pragma once

#include "files/record_codec.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace pel::test {

inline std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(PELMORA_TEST_DATA) / "files" / name;
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The running test's own folder (ownFolder), empty when it first asks.
inline std::filesystem::path testFolder() { return ownFolder(); }

inline std::vector<std::string> folderEntries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Appends a row as the program's appenders do: a cleared row, then the fields
// given, committed with its undo record.
inline int32_t addRow(AppState& s, const DrawingObject& o) {
    const int32_t row = s.objects.nextObjectIndex;
    DrawingObject& r = newRow(s);
    r = o;
    if (r.status == Status::None) r.status = Status::On;
    commitNewRow(s);
    return row;
}

inline DrawingObject line(float x1, float y1, float x2, float y2, int16_t layer = 1, int32_t colour = Colour::Aqua) {
    DrawingObject o;
    o.kind = Kind::Line;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.layer = layer;
    o.colour = colour;
    return o;
}

inline DrawingObject layerName(int row, const std::string& name) {
    DrawingObject o;
    o.kind = Kind::LayerName;
    o.x1 = static_cast<float>(row + 2);
    o.text = name;
    return o;
}

// The records of a file, decoded with the record reader.
inline std::vector<DrawingObject> decodeObjects(const std::string& bytes) {
    std::vector<DrawingObject> rows;
    ByteInput in(bytes);
    DrawingObject o;
    while (readObjectRecord(in, o) == RecordRead::Complete) rows.push_back(o);
    return rows;
}

// One object record, built field by field.
inline std::string objectRecord(const DrawingObject& o) {
    std::string out;
    EXPECT_TRUE(appendObjectRecord(out, o));
    return out;
}

inline DrawingObject header(int16_t workingLayer = 1, int32_t colour = Colour::Aqua) {
    DrawingObject h;
    h.kind = Kind::DrawingHeader;
    h.x1 = 48;
    h.y1 = 48;
    h.x2 = 1;
    h.x3 = 0.125f;
    h.colour = colour;
    h.layer = workingLayer;
    h.text = "us";
    h.fontName = "Garamond";
    return h;
}

// Everything an open or a layer load may change, for "left exactly as it was".
struct Snapshot {
    std::vector<DrawingObject> rows;
    int32_t next = 0;
    std::vector<int32_t> undoRows;
    std::tuple<int32_t, int32_t, int32_t, int32_t> undoCounters;
    std::vector<std::string> layerRows;
    int32_t layerCount = 0;
    std::tuple<std::string, int32_t, bool> file;
    std::tuple<float, float, int16_t, int16_t, float, int16_t, int16_t, std::string, std::string, int16_t, int32_t,
               int16_t>
        settings;
    std::tuple<float, float, float, float> view;
    ScaleRect scale;
    std::map<std::string, bool> marks;
    std::vector<std::string> list1;
    std::tuple<std::string, std::string, std::string, int32_t, std::string> boxes;
    int32_t zoomRecorded = 0;
    int16_t step = 0;
    int32_t hatchCount = 0, multiLineCount = 0;

    explicit Snapshot(const AppState& s) {
        rows = s.objects.rows;
        next = s.objects.nextObjectIndex;
        for (const UndoRecord& r : s.undo.records) undoRows.push_back(r.objectIndex);
        undoCounters = {s.undo.undoPosition, s.undo.undoGroup, s.undo.undoCursor, s.undo.redoCursor};
        for (const auto& r : s.layers.rows) layerRows.push_back(r.line());
        layerCount = s.layers.layerCount;
        file = {s.file.drawingName, s.file.savedObjectCount, s.file.undoSinceSave};
        const DrawingSettings& d = s.settings;
        settings = {d.textSize,     d.arrowSize,    d.arrowStyle,     d.textJustification,
                    d.dimTolerance, d.commaMetric,  d.angularDisplay, d.fontName,
                    d.unitsCode,    d.workingLayer, d.currentColour,  d.currentLineStyle};
        view = {s.view.viewLeft, s.view.viewTop, s.view.viewRight, s.view.viewBottom};
        scale = s.platform.pic1->scale();
        for (const auto& [name, item] : s.ui.menu) marks[name] = item.checked;
        list1 = s.ui.list1;
        boxes = {s.ui.label3, s.ui.combo3, s.ui.setts, s.ui.settsColour, s.ui.settsFontName};
        zoomRecorded = s.zoom.zoomViewRecorded;
        step = s.cmd.step;
        hatchCount = s.hatch.hatchElementCount;
        multiLineCount = s.multiLines.multiLineElementCount;
    }
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

} // namespace pel::test
