// Curves read from a DXF file, told apart from a hatch's lines by how their
// lines join, and the places along them where the cutting edits cut.
#include "edits/curve_runs.h"

#include "edits/cut_pass.h"
#include "model/kinds/line.h"
#include "model/records.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pel {

namespace {

// Direction counts: a's end is held against b's start, with no tolerance, so lines that meet start
// to start are not joined.
bool joined(const DrawingObject& a, const DrawingObject& b) {
    const PointF end = LineFields{a}.end(), start = LineFields{b}.start();
    return end.x == start.x && end.y == start.y;
}

PointF partWay(PointF a, PointF b, double t) {
    return {static_cast<float>(a.x + t * (static_cast<double>(b.x) - a.x)),
            static_cast<float>(a.y + t * (static_cast<double>(b.y) - a.y))};
}

} // namespace

// Answers for the whole run around `row` and keeps the answer, so a later row of the same run
// returns at once. The kept answer is not checked against the table again, so use a fresh
// CurveRuns after rows change.
void CurveRuns::look(int32_t row) {
    if (run_.first <= row && row <= run_.last) return;
    const ObjectTable& t = t_;
    // Set before the early returns: each of them leaves "no curve" as the remembered answer for
    // the rows in run_.
    curve_ = false;
    run_ = {row, row};
    if (!hatchRunMarker(t[row].text)) return;
    run_ = hatchRunAbout(t, row);
    const int32_t first = run_.first, last = run_.last;
    if (last == first || t[first].text != "Beginhatch" || t[last].text != "Endhatch") return;
    for (int32_t r = first; r <= last; ++r) {
        if (t[r].kind != Kind::Line) return;
        // The first line has no predecessor inside the run; comparing it with the row before would
        // test a line of something else.
        if (r > first && !joined(t[r - 1], t[r])) return;
    }
    curve_ = true;
}

bool CurveRuns::onCurve(int32_t row) {
    look(row);
    return curve_;
}

std::optional<RowSpan> CurveRuns::selectedPartFrom(int32_t row) {
    if (!onCurve(row)) return std::nullopt;
    int32_t last = row;
    while (last + 1 <= run_.last && t_[last + 1].status == Status::Sel) ++last;
    if (last == row) return std::nullopt;
    return RowSpan{row, last};
}

bool before(CurvePlace a, CurvePlace b) { return a.line < b.line || (a.line == b.line && a.t < b.t); }

// n rows give n + 1 corners. Only the first row's start is read, which relies on the rows joining
// as look() requires. Line k of the path is row part.first + k, and stageCurvePart counts back the
// same way.
CurvePath::CurvePath(const ObjectTable& t, RowSpan part) {
    v_.push_back(LineFields{t[part.first]}.start());
    for (int32_t r = part.first; r <= part.last; ++r) v_.push_back(LineFields{t[r]}.end());
}

bool CurvePath::closed() const { return v_.front().x == v_.back().x && v_.front().y == v_.back().y; }

// Gives a place its one name: on a path of five lines, {2, 1} becomes {3, 0}, while {4, 1} stays,
// being the end that end() and atEnd() know.
CurvePlace CurvePath::place(int32_t line, double t) const {
    if (t >= 1 && line + 1 < lines()) return {line + 1, 0};
    return {line, std::clamp(t, 0.0, 1.0)};
}

// At a line's ends the stored corner is returned, not a computed point, so parts cut there meet
// their neighbours exactly. p.line must be one of the path's lines, as the corner after it is read
// too.
PointF CurvePath::at(CurvePlace p) const {
    const PointF a = v_[static_cast<size_t>(p.line)], b = v_[static_cast<size_t>(p.line) + 1];
    if (p.t <= 0) return a;
    if (p.t >= 1) return b;
    return partWay(a, b, p.t);
}

CurvePlace CurvePath::nearest(PointF p) const {
    CurvePlace best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int32_t k = 0; k < lines(); ++k) {
        const PointF a = v_[static_cast<size_t>(k)], b = v_[static_cast<size_t>(k) + 1];
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        const double px = static_cast<double>(p.x) - a.x, py = static_cast<double>(p.y) - a.y;
        const double squared = dx * dx + dy * dy;
        // The foot of p on the line, held to its ends: for (0, 0) to (10, 0) and p at (13, 4), 130
        // / 100 is held to 1 and the distance is 5. A line of no length would divide by zero, so
        // its start stands for it.
        const double t = squared > 0 ? std::clamp((px * dx + py * dy) / squared, 0.0, 1.0) : 0.0;
        const double d = std::hypot(px - t * dx, py - t * dy);
        if (d < bestDistance) bestDistance = d, best = place(k, t);
    }
    return best;
}

std::vector<CurvePlace> CurvePath::crossingsWithLine(PointF a, PointF b) const {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    // Positive on one side of the line, negative on the other, and proportional to the distance
    // from it. The scale cancels in from / (from - to): sides of 3 and -1 cross at t = 0.75.
    const auto side = [&](PointF p) {
        return dx * (static_cast<double>(p.y) - a.y) - dy * (static_cast<double>(p.x) - a.x);
    };
    std::vector<CurvePlace> out;
    for (int32_t k = 0; k < lines(); ++k) {
        const double from = side(v_[static_cast<size_t>(k)]), to = side(v_[static_cast<size_t>(k) + 1]);
        // A corner on the line is the crossing of the line that starts
        // there; the last corner has none after it.
        if (from == 0) out.push_back(place(k, 0));
        else if (to != 0 && (from < 0) != (to < 0)) out.push_back(place(k, from / (from - to)));
        else if (to == 0 && k + 1 == lines()) out.push_back(place(k, 1));
    }
    return out;
}

std::vector<CurvePlace> CurvePath::crossingsWithCircle(PointF c, float r) const {
    std::vector<CurvePlace> out;
    for (int32_t k = 0; k < lines(); ++k) {
        const PointF a = v_[static_cast<size_t>(k)], b = v_[static_cast<size_t>(k) + 1];
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        const double ax = static_cast<double>(a.x) - c.x, ay = static_cast<double>(a.y) - c.y;
        // The terms of a quadratic in t for the points at distance r from c. From (-10, 0) to (10,
        // 0) with r = 5 about the origin they are 400, -400 and 75, giving t = 0.25 and 0.75.
        const double qa = dx * dx + dy * dy, qb = 2 * (dx * ax + dy * ay);
        const double qc = ax * ax + ay * ay - static_cast<double>(r) * r;
        const double under = qb * qb - 4 * qa * qc;
        if (qa == 0 || under < 0) continue;
        const double root = std::sqrt(under);
        const bool last = k + 1 == lines();
        // qa is positive here, so the smaller t comes first; the order test against out.back()
        // needs that.
        for (const double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
            // A crossing at a line's end is the next line's, but for the
            // last; a touching line gives its one point once.
            if (t < 0 || t > 1 || (t == 1 && !last)) continue;
            const CurvePlace p = place(k, t);
            if (!out.empty() && !before(out.back(), p)) continue;
            out.push_back(p);
        }
    }
    return out;
}

std::vector<CurveCorner> CurvePath::between(CurvePlace a, CurvePlace b) const {
    std::vector<CurveCorner> out;
    auto add = [&](PointF p, int32_t line) {
        // A repeated point would make a piece of no length. The later line wins, since the part
        // leaves the point along that one.
        if (!out.empty() && out.back().at.x == p.x && out.back().at.y == p.y) {
            out.back().line = line;
            return;
        }
        out.push_back({p, line});
    };
    add(at(a), a.line);
    for (int32_t k = a.line + 1; k <= b.line; ++k) add(v_[static_cast<size_t>(k)], k);
    add(at(b), b.line);
    return out;
}

void stageCurvePart(CutStage& stage, int32_t first, const std::vector<CurveCorner>& corners) {
    const size_t n = corners.size() < 2 ? 0 : corners.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        // Fill each piece before asking for the next: piece() checks the bound of the one before
        // it, and past the table's end all share one scratch row.
        DrawingObject& o = stage.piece(first + corners[i].line, Kind::Line);
        const LineFields line{o};
        line.start() = corners[i].at;
        line.end() = corners[i + 1].at;
        // Two pieces are marked Beginhatch and Endhatch, three have a Hatch between, so CurveRuns
        // can take them as a curve again.
        if (n > 1) o.text = i == 0 ? "Beginhatch" : i + 1 == n ? "Endhatch" : "Hatch";
    }
}

} // namespace pel
