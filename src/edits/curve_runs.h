// Curves read from a DXF file: the run of short lines an elliptic arc (or a
// block's polyline) opens as, which the cutting edits take as the one curve
// it draws, with the places along it where they cut.
#pragma once

#include "model/object_table.h"
#include "model/plane_point.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pel {

class CutStage;

// Tells which rows are lines of a curve: a run of two lines or more marked as
// one object ("Beginhatch" to "Endhatch"), each line starting exactly where
// the one before it ends. A hatch's members, which do not join so, stay
// lines each. It remembers the last run it looked at, so that a pass in row
// order walks each run once.
class CurveRuns {
public:
    explicit CurveRuns(const ObjectTable& t) : t_(t) {}
    bool onCurve(int32_t row);
    // From a selected line of a curve, it and the selected lines that follow
    // it on the same curve without a gap: the part of the curve an edit acts
    // on as one. Nothing for a row on no curve, or for a line alone.
    std::optional<RowSpan> selectedPartFrom(int32_t row);

private:
    const ObjectTable& t_;
    RowSpan run_;
    bool curve_ = false;
    void look(int32_t row);
};

// A place along a curve: a fraction t of the way along its line `line`
// (0 for the first). A place at the end of a line is kept as the start of
// the next, so that two names of one place compare equal.
struct CurvePlace {
    int32_t line = 0;
    double t = 0;
};
bool before(CurvePlace a, CurvePlace b);

// A corner of a part of a curve, and the line of the curve that the part
// runs along from it.
struct CurveCorner {
    PointF at;
    int32_t line = 0;
};

// The corners of a curve's part (its lines' ends, in row order), and what
// the edits ask of them.
class CurvePath {
public:
    CurvePath(const ObjectTable& t, RowSpan part);
    CurvePlace start() const { return {}; }
    CurvePlace end() const { return {lines() - 1, 1}; }
    bool atStart(CurvePlace p) const { return p.line == 0 && p.t <= 0; }
    bool atEnd(CurvePlace p) const { return p.line == lines() - 1 && p.t >= 1; }
    // Its last corner on its first.
    bool closed() const;
    PointF at(CurvePlace p) const;
    // The place nearest p; the first of several as near.
    CurvePlace nearest(PointF p) const;
    // Where it crosses the infinite line through a and b, or the circle
    // (c, r), in its own order.
    std::vector<CurvePlace> crossingsWithLine(PointF a, PointF b) const;
    std::vector<CurvePlace> crossingsWithCircle(PointF c, float r) const;
    // The corners of the part from a to b (a before b), with no two alike
    // in a row.
    std::vector<CurveCorner> between(CurvePlace a, CurvePlace b) const;

private:
    std::vector<PointF> v_;
    int32_t lines() const { return static_cast<int32_t>(v_.size()) - 1; }
    CurvePlace place(int32_t line, double t) const;
};

// Stages a part of the curve whose first row is `first`, its corners
// joined in turn, as the pieces of the curve's lines they run along: one
// line alone, or several marked again as one object.
void stageCurvePart(CutStage& stage, int32_t first, const std::vector<CurveCorner>& corners);

} // namespace pel
