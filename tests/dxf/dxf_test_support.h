// Helpers of the DXF tests: selected rows put into a drawing, and the written
// file split back into its pairs, sections and entities.
#pragma once

#include "dxf/dxf_export.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"
#include "support/undo_step.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The rows of these tests name only the fields that matter to them; the
// rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace pel::test {

// Appends a row as the program's appenders do, selected unless it says
// otherwise.
inline int32_t add(AppState& s, DrawingObject o) {
    const int32_t row = s.objects.nextObjectIndex;
    DrawingObject& r = newRow(s);
    if (o.status == Status::None) o.status = Status::Sel;
    r = o;
    commitNewRow(s);
    closeUndoStep(s);
    return row;
}

inline DrawingObject lineRow(float x1, float y1, float x2, float y2) {
    return {.x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .colour = Colour::Green, .kind = Kind::Line};
}

inline DrawingObject textRow(float x1, float y1, float height, double degrees, const std::string& text) {
    return {.x1 = x1,
            .y1 = y1,
            .x2 = height,
            .x4 = x1,
            .y4 = y1,
            .startAngle = degrees,
            .colour = Colour::Green,
            .kind = Kind::Text,
            .text = text,
            .fontName = "Garamond"};
}

struct Group {
    int code = 0;
    std::string value;
};

struct Entity {
    std::string type;
    std::vector<Group> groups; // after the "  0" pair

    // The n-th value of a group code; empty when there is none.
    std::string get(int code, int n = 0) const {
        for (const Group& g : groups)
            if (g.code == code && n-- == 0) return g.value;
        return {};
    }
    double num(int code, int n = 0) const { return std::stod(get(code, n)); }
    int count(int code) const {
        int k = 0;
        for (const Group& g : groups) k += g.code == code;
        return k;
    }
};

// The file's lines; every one must end in CR LF.
inline std::vector<std::string> fileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a last line without CR LF: " << bytes.substr(start);
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in line " << lines.size() + 1;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

inline std::vector<Group> filePairs(const std::string& bytes) {
    const std::vector<std::string> lines = fileLines(bytes);
    EXPECT_EQ(lines.size() % 2, 0u) << "every code has its value";
    std::vector<Group> pairs;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        EXPECT_EQ(lines[i].size(), 3u) << "code line " << i + 1 << " '" << lines[i] << "'";
        pairs.push_back({std::stoi(lines[i]), lines[i + 1]});
    }
    return pairs;
}

// The records of one section ("HEADER" gives one record per variable, named
// by its "  9" value; the others one per "  0" record).
inline std::vector<Entity> sectionRecords(const std::string& bytes, const std::string& name) {
    const std::vector<Group> pairs = filePairs(bytes);
    std::vector<Entity> out;
    bool inside = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Group& g = pairs[i];
        if (!inside) {
            inside = g.code == 2 && g.value == name && i > 0 && pairs[i - 1].value == "SECTION";
            continue;
        }
        if (g.code == 0 && g.value == "ENDSEC") break;
        const int opener = name == "HEADER" ? 9 : 0;
        if (g.code == opener) out.push_back({g.value, {}});
        else if (!out.empty()) out.back().groups.push_back(g);
    }
    return out;
}

inline std::vector<Entity> entitiesOf(const std::string& bytes) { return sectionRecords(bytes, "ENTITIES"); }

inline Entity headerVariable(const std::string& bytes, const std::string& name) {
    for (const Entity& v : sectionRecords(bytes, "HEADER"))
        if (v.type == name) return v;
    ADD_FAILURE() << "no header variable " << name;
    return {};
}

inline std::vector<Entity> ofType(const std::vector<Entity>& all, const std::string& type) {
    std::vector<Entity> out;
    for (const Entity& e : all)
        if (e.type == type) out.push_back(e);
    return out;
}

} // namespace pel::test
