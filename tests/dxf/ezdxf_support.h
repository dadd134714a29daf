// Files another program writes, made at run time by python3-ezdxf
// (ezdxf_fixtures.py), and what ezdxf itself places in them: the rows a file
// opens as are matched one for one against that placement.
#pragma once

#include "dxf/dxf_reader.h"
#include "dxf/dxf_text_codes.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace pel::test {

inline constexpr const char* EzdxfPython = "/usr/bin/python3";

// Whether python3-ezdxf is there; where it is missing, which CI does not
// allow, the test is to be skipped.
inline bool ezdxfInstalled() {
    const bool ci = std::getenv("CI") && std::string(std::getenv("CI")) == "true";
    if (std::system((std::string(EzdxfPython) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0) return true;
    if (ci) ADD_FAILURE() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
    return false;
}

// Writes the fixtures of `script` into `dir`; false (with the test to be
// skipped) where ezdxf is missing.
inline bool makeEzdxfFixtures(const std::filesystem::path& dir, const std::string& script = "ezdxf_fixtures.py") {
    constexpr const char* Python = EzdxfPython;
    if (!ezdxfInstalled()) return false;
    const std::string path = std::string(PELMORA_TEST_DATA) + "/../dxf/" + script;
    const std::string command = std::string(Python) + " '" + path + "' '" + dir.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command;
    return status == 0;
}

// One entity as ezdxf places it (ezdxf_fixtures.py says the forms).
struct Placed {
    std::string kind;
    std::vector<double> v;
    std::string line;
};

inline std::vector<Placed> readPlaced(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<Placed> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Placed p{{}, {}, line};
        words >> p.kind;
        for (double x; words >> x;) p.v.push_back(x);
        out.push_back(p);
    }
    return out;
}

inline bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// Where ezdxf puts `b`: within a millionth of a file unit, or within 4
// single-precision steps of b where those are more.
inline bool near(double a, double b) {
    const float m = static_cast<float>(std::abs(b));
    const double steps = 4.0 * (std::nextafter(m, std::numeric_limits<float>::infinity()) - m);
    return near(a, b, std::max(1e-6, steps));
}

// Whether a row of the drawing (drawing units, y downward) is the entity as
// ezdxf placed it (file units, y upward). An ELLIPSEARC is an arc under
// unequal scales, which the program keeps an arc of the x scale: its centre
// and that radius. An ALIGNED or FIT text stands between its two points.
inline bool samePlace(const DrawingObject& o, const Placed& p) {
    const auto fx = [](float x) { return static_cast<double>(x) / 12; };
    const auto fy = [](float y) { return static_cast<double>(y) / -12; };
    const std::vector<double>& v = p.v;
    if (p.kind == "LINE" && o.kind == Kind::Line)
        return (near(fx(o.x1), v[0]) && near(fy(o.y1), v[1]) && near(fx(o.x2), v[2]) && near(fy(o.y2), v[3])) ||
               (near(fx(o.x2), v[0]) && near(fy(o.y2), v[1]) && near(fx(o.x1), v[2]) && near(fy(o.y1), v[3]));
    if (p.kind == "CIRCLE" && o.kind == Kind::Circle)
        return near(fx(o.x1), v[0]) && near(fy(o.y1), v[1]) && near(o.radius / 12.0, v[2]);
    if (p.kind == "ARC" && o.kind == Kind::Arc)
        return near(fx(o.x1), v[0]) && near(fy(o.y1), v[1]) && near(o.radius / 12.0, v[2]) && near(fx(o.x2), v[3]) &&
               near(fy(o.y2), v[4]) && near(fx(o.x3), v[5]) && near(fy(o.y3), v[6]);
    if (p.kind == "ELLIPSEARC" && o.kind == Kind::Arc)
        return near(fx(o.x1), v[0]) && near(fy(o.y1), v[1]) && near(o.radius / 12.0, std::hypot(v[2], v[3]));
    if (p.kind == "ELLIPSE" && o.kind == Kind::Ellipse) {
        const double mx = (o.x1 - o.x2) / 12.0, my = (o.y1 - o.y2) / -12.0;
        // A whole ellipse is the same from either end of its major axis.
        return near(fx(o.x2), v[0]) && near(fy(o.y2), v[1]) && near(o.x3, v[4]) &&
               ((near(mx, v[2]) && near(my, v[3])) || (near(mx, -v[2]) && near(my, -v[3])));
    }
    if (p.kind == "TEXT" && o.kind == Kind::Text) {
        // The program keeps the point moved from the baseline up to the top
        // of the text: moved back down by the height.
        const double h = o.x2 / 12.0, a = o.startAngle * std::acos(-1.0) / 180;
        const double turn = std::remainder(o.startAngle - v[3], 360.0);
        return near(fx(o.x4) + h * std::sin(a), v[0]) && near(fy(o.y4) - h * std::cos(a), v[1]) && near(h, v[2]) &&
               near(turn, 0, 1e-4);
    }
    if ((p.kind == "ALIGNED" || p.kind == "FIT") && o.kind == Kind::Text) {
        // Between its two points, its baseline along them: an aligned text
        // kept from its first point (justification 3), a fit one centred on
        // their middle (2), each by its top, moved back down by the height.
        const bool fit = p.kind == "FIT";
        const double h = o.x2 / 12.0, a = o.startAngle * std::acos(-1.0) / 180;
        const double x = fx(fit ? o.x4 : o.x1) + h * std::sin(a), y = fy(fit ? o.y4 : o.y1) - h * std::cos(a);
        const double turn = std::remainder(o.startAngle - v[5], 360.0);
        return o.y2 == (fit ? 2.f : 3.f) && near(x, fit ? (v[0] + v[2]) / 2 : v[0]) &&
               near(y, fit ? (v[1] + v[3]) / 2 : v[1]) && near(h, v[4]) && near(turn, 0, 1e-4);
    }
    return false;
}

// What does not match one for one: each placed entity without its row, and
// each visible row without its entity. Empty when the drawing is what ezdxf
// places.
inline std::vector<std::string> unmatched(const AppState& s, const std::vector<Placed>& placed) {
    std::vector<const DrawingObject*> rows;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].visible() && Kind::isDrawable(s.objects[i].kind)) rows.push_back(&s.objects[i]);
    std::vector<std::string> out;
    for (const Placed& p : placed) {
        bool found = false;
        for (const DrawingObject*& o : rows) {
            if (o && samePlace(*o, p)) {
                o = nullptr;
                found = true;
                break;
            }
        }
        if (!found) out.push_back("no row for " + p.line);
    }
    for (const DrawingObject* o : rows)
        if (o)
            out.push_back("a row of kind " + std::to_string(o->kind) + " at " + std::to_string(o->x1) + ", " +
                          std::to_string(o->y1) + " that ezdxf does not place");
    return out;
}

// A placed entity's layer, colour number and line type's name as ezdxf's
// drawing add-on resolves them, and whether it is drawn (NAME.looks, in the
// order of NAME.placed).
struct Look {
    std::string layer;
    int colour = 0;
    std::string lineType;
    bool drawn = true;
};

inline std::vector<Look> readLooks(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    std::vector<Look> out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Look l;
        std::string colour, drawn;
        std::getline(fields, l.layer, '\t'), std::getline(fields, colour, '\t');
        std::getline(fields, l.lineType, '\t'), std::getline(fields, drawn, '\t');
        l.colour = std::stoi(colour);
        l.drawn = drawn == "1";
        out.push_back(l);
    }
    return out;
}

// The row each placed entity is, shown or hidden, one for one; null where
// none is.
inline std::vector<const DrawingObject*> rowsPlaced(const AppState& s, const std::vector<Placed>& placed) {
    std::vector<const DrawingObject*> rows;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status != Status::Out && Kind::isDrawable(s.objects[i].kind)) rows.push_back(&s.objects[i]);
    std::vector<const DrawingObject*> out;
    for (const Placed& p : placed) {
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const DrawingObject* o) { return o && samePlace(*o, p); });
        out.push_back(it == rows.end() ? nullptr : *it);
        if (it != rows.end()) *it = nullptr;
    }
    return out;
}

// Checks that every entity ezdxf places has its row, on the layer, in the
// colour (the pen of the file's number) and line style (solid for a line type
// the program has none for) that ezdxf's drawing add-on resolves, shown or
// hidden with its layer; gives back each entity's row.
inline std::vector<const DrawingObject*> expectLooks(const AppState& s, const std::vector<Placed>& placed,
                                                     const std::vector<Look>& looks) {
    EXPECT_EQ(looks.size(), placed.size());
    std::vector<Placed> drawn;
    for (size_t i = 0; i < placed.size() && i < looks.size(); ++i)
        if (looks[i].drawn) drawn.push_back(placed[i]);
    EXPECT_EQ(unmatched(s, drawn), std::vector<std::string>{}) << "the rows shown";
    const std::vector<const DrawingObject*> rows = rowsPlaced(s, placed);
    for (size_t i = 0; i < rows.size() && i < looks.size(); ++i) {
        const DrawingObject* o = rows[i];
        const Look& l = looks[i];
        SCOPED_TRACE(placed[i].line);
        if (!o) {
            ADD_FAILURE() << "no row";
            continue;
        }
        EXPECT_EQ(dxfNameKey(s.layers.rows[static_cast<size_t>(o->layer)].layerName), dxfNameKey(l.layer));
        EXPECT_EQ(o->colour, dxfPenColour(l.colour)) << l.colour;
        EXPECT_EQ(o->lineStyle, std::max<int16_t>(dxfLineStyle(l.lineType), 0)) << l.lineType;
        EXPECT_EQ(o->visible(), l.drawn);
    }
    return rows;
}

} // namespace pel::test
