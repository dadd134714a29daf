// Multiple Lines: the lines of the current style beside a path of straight
// segments, mitred where the path turns.
#include "geometry/multiple_lines.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>
#include <vector>

namespace pel {

namespace {

// The rows of the current style, in row order. "??????" names no style.
std::vector<MultiLineElement*> styleRows(AppState& s) {
    std::vector<MultiLineElement*> rows;
    MultiLineLibrary& lib = s.multiLines;
    if (lib.currentMultiLineName == NoName) return rows;
    for (int32_t i = 0; i < lib.multiLineElementCount && i < MultiLineLibrary::Rows; ++i)
        if (lib.rows[static_cast<size_t>(i)].styleName == lib.currentMultiLineName)
            rows.push_back(&lib.rows[static_cast<size_t>(i)]);
    return rows;
}

// The right-hand normal of a -> b; nothing when the points coincide.
std::optional<PointF> normalOf(PointF a, PointF b) {
    const double d = distance(a, b);
    if (!(d > 0)) return std::nullopt;
    return PointF{static_cast<float>(-(static_cast<double>(b.y) - a.y) / d),
                  static_cast<float>((static_cast<double>(b.x) - a.x) / d)};
}

PointF beside(PointF p, PointF n, float offset) {
    return {static_cast<float>(p.x + static_cast<double>(offset) * n.x),
            static_cast<float>(p.y + static_cast<double>(offset) * n.y)};
}

bool inBound(PointF p) { return withinBound(p.x) && withinBound(p.y); }

struct Piece {
    PointF from, to;
};

// The lines of the pending segment up to their corners toward c; the first
// segment of a path starts square at its start.
std::vector<Piece> segmentLines(const AppState& s, const std::vector<MultiLineElement*>& rows, const Mitre& m,
                                bool firstSegment) {
    const MultipleLinesState& path = geometryMemory(s).multipleLines;
    const std::optional<PointF> n = normalOf(path.from, path.to);
    std::vector<Piece> pieces;
    for (const MultiLineElement* row : rows) {
        const PointF from =
            firstSegment ? beside(path.from, *n, row->offset) : PointF{row->segmentStartX, row->segmentStartY};
        pieces.push_back({from, m.corner(row->offset)});
    }
    return pieces;
}

// All lines of the segment or none. False when the drawing has no room for
// them or a corner would leave the coordinate bound.
bool commitSegment(AppState& s, const Mitre& m, bool firstSegment) {
    UndoGroup group(s);
    const std::vector<MultiLineElement*> rows = styleRows(s);
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    if (rows.empty()) return true;
    const std::vector<Piece> pieces = segmentLines(s, rows, m, firstSegment);
    for (const Piece& p : pieces)
        if (!inBound(p.from) || !inBound(p.to)) return false;
    if (!group.reserve(static_cast<int64_t>(rows.size()), static_cast<int64_t>(rows.size()))) return false;
    const int16_t layer = s.settings.workingLayer;
    for (size_t i = 0; i < rows.size(); ++i) {
        MultiLineElement& row = *rows[i];
        const Piece& p = pieces[i];
        row.segmentStartX = p.from.x;
        row.segmentStartY = p.from.y;
        row.segmentEndX = p.to.x;
        row.segmentEndY = p.to.y;
        pic.setDrawStyle(static_cast<PenStyle>(row.lineStyle));
        pic.setForeColor(row.colour);
        appendLineWithAttributes(s, p.from.x, p.from.y, p.to.x, p.to.y, layer, row.colour, row.lineStyle);
        commitNewRow(s);
        float x1 = p.from.x, y1 = p.from.y, x2 = p.to.x, y2 = p.to.y;
        drawLineInView(s, x1, y1, x2, y2);
    }
    pic.copyToBacking();
    previewPen(s);
    return true;
}

// An Undo while the path runs took back its last segment, whose corner the
// pending segment started from: the path goes on from a square end.
void squarePendingStart(AppState& s) {
    if (s.cmd.step < 3) return;
    const MultipleLinesState& path = geometryMemory(s).multipleLines;
    const std::optional<PointF> n = normalOf(path.from, path.to);
    if (!n) return;
    for (MultiLineElement* row : styleRows(s)) {
        const PointF start = beside(path.from, *n, row->offset);
        row->segmentStartX = start.x;
        row->segmentStartY = start.y;
    }
}

// The point is not taken: the path stays as it was.
void refusePoint(AppState& s) { s.cmd.step -= 1; }

} // namespace

PointF Mitre::corner(float offset) const {
    const double o = offset;
    return {static_cast<float>(p2.x + o * nx - o * shift * ux), static_cast<float>(p2.y + o * ny - o * shift * uy)};
}

std::optional<Mitre> squareEndAt(PointF p1, PointF p2) {
    const double len = distance(p1, p2);
    if (!(len > 0)) return std::nullopt;
    Mitre m;
    m.p2 = p2;
    m.ux = (static_cast<double>(p2.x) - p1.x) / len;
    m.uy = (static_cast<double>(p2.y) - p1.y) / len;
    m.nx = -m.uy;
    m.ny = m.ux;
    return m;
}

std::optional<Mitre> mitreAt(PointF p1, PointF p2, PointF c) {
    std::optional<Mitre> square = squareEndAt(p1, p2);
    if (!square || !(distance(p2, c) > 0)) return std::nullopt;
    Mitre& m = *square;
    const double len = distance(p1, p2);
    // The foot of c on the line p1p2, how far c lies off it and how far along.
    const double along = (static_cast<double>(c.x) - p1.x) * m.ux + (static_cast<double>(c.y) - p1.y) * m.uy;
    const double fx = p1.x + along * m.ux, fy = p1.y + along * m.uy;
    const double d = std::hypot(c.x - fx, c.y - fy);
    const double e = std::hypot(fx - p2.x, fy - p2.y);
    const double gx = fx - d * m.nx, gy = fy - d * m.ny;
    double k = std::hypot(c.x - gx, c.y - gy) < d ? -1 : 1;
    double h = e == 0 ? HalfPi / 2 : std::atan(d / e) / 2;
    const bool behind = along < len;
    if (behind && d == 0) return m; // a full reversal: square ends
    if (behind) {
        h += HalfPi;
        k = -k;
    }
    m.shift = k * std::tan(h);
    return m;
}

void endMultipleLinesPath(AppState& s) {
    CommandState& c = s.cmd;
    // From step 2 on the segment ending at the last point given waits for
    // the point that would fix its corner; no more will come.
    if (c.step < 2) return;
    const MultipleLinesState& path = geometryMemory(s).multipleLines;
    if (const std::optional<Mitre> m = squareEndAt(path.from, path.to)) commitSegment(s, *m, c.step == 2);
    c.step = 0;
}

void multipleLinesClick(AppState& s) {
    CommandState& c = s.cmd;
    MultipleLinesState& path = geometryMemory(s).multipleLines;
    switch (c.step) {
    case 1:
        stepDone(s);
        path.from = anchorPoint(s);
        return;
    case 2:
        // A typed or blank-line point on P1 gives the segment no direction.
        if (typedOntoAnchor(s)) return;
        stepDone(s);
        path.to = cursorPoint(s);
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        return;
    default: {
        if (c.step < 3) return;
        const std::optional<Mitre> m = mitreAt(path.from, path.to, cursorPoint(s));
        if (!m || !commitSegment(s, *m, c.step == 3)) {
            refusePoint(s);
            return;
        }
        for (MultiLineElement* row : styleRows(s)) {
            row->segmentStartX = row->segmentEndX;
            row->segmentStartY = row->segmentEndY;
        }
        path.from = path.to;
        path.to = cursorPoint(s);
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        return;
    }
    }
}

void multipleLinesPreview(AppState& s) {
    const int step = s.cmd.step;
    if (step <= 0) return;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    const std::vector<MultiLineElement*> rows = styleRows(s);
    const PointF cursor = cursorPoint(s);
    const MultipleLinesState& path = geometryMemory(s).multipleLines;
    if (step == 1) {
        const std::optional<PointF> n = normalOf(path.from, cursor);
        if (!n) return;
        for (const MultiLineElement* row : rows) {
            const PointF a = beside(path.from, *n, row->offset), b = beside(cursor, *n, row->offset);
            pic.line(a.x, a.y, b.x, b.y);
        }
        return;
    }
    const std::optional<Mitre> m = mitreAt(path.from, path.to, cursor);
    if (!m) return;
    const std::vector<Piece> pieces = segmentLines(s, rows, *m, step == 2);
    for (const Piece& p : pieces) pic.line(p.from.x, p.from.y, p.to.x, p.to.y);
    // Square ends at the cursor.
    const std::optional<PointF> n = normalOf(path.to, cursor);
    for (size_t i = 0; i < rows.size(); ++i) {
        const PointF end = beside(cursor, *n, rows[i]->offset);
        pic.line(end.x, end.y, pieces[i].to.x, pieces[i].to.y);
    }
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt MultipleLinesPrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of reference line:)"},
    {0, StepPrompt::Above, "(Enter ending point of reference line:)"},
};

} // namespace

const FunctionRecord MultipleLinesFunction{
    .name = fn::MultipleLines,
    .click = multipleLinesClick,
    .preview = multipleLinesPreview,
    .ortho = {.onPress = true},
    .prompts = MultipleLinesPrompts,
    .blankReentry = BlankReentry::Point,
    .leaving = endMultipleLinesPath,
    .afterUndo = squarePendingStart,
    .typed = {.nextPoint = true},
};

} // namespace pel
