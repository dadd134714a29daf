// The hatch generator: each element of the pattern laid in every reached tile, cut
// at the boundary, and kept where it lies inside.
#include "hatch/hatch_generate.h"

#include "core/plane.h"
#include "model/angles.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <cmath>

namespace pel {

namespace {

// The differences are taken in double so that close coordinates lose little, and the result is
// rounded to single because the rules below compare single-precision lengths.
float length(float x1, float y1, float x2, float y2) {
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// A point lies on a segment of length l when its distances to the ends add
// up to at most l and a thousandth of it, both sides in single precision.
bool onSegment(float x1, float y1, float x2, float y2, float l, float px, float py) {
    // For a segment of length 100 the limit is 100.1. A point beside its middle passes up to about
    // 2.24 away, since twice the root of 50² + 2.24² is about 100.1, while a point beyond an end
    // on the same line passes only up to 0.05 away.
    const auto sum = static_cast<float>(static_cast<double>(length(x1, y1, px, py)) + length(x2, y2, px, py));
    const auto limit = static_cast<float>(static_cast<double>(l) + 0.001 * l);
    return sum <= limit;
}

// The widening that holds every point the on-segment rule takes: the ellipse
// of the rule reaches 0.0224 of the length beside the segment, and a little
// more for the rounding of single-precision coordinates.
float widening(float l, float x, float y) { return 0.03f * l + 4e-6f * (std::fabs(x) + std::fabs(y) + 1.0f); }

// False means the work list is full. Each laying function hands that straight up, and
// generateHatch ends with TooLarge before it has written any row of the drawing.
bool addPiece(HatchWork& w, const HatchPiece& p) {
    if (w.hatchPieceCount >= WorkListRows) return false;
    w.hatchPieces[static_cast<size_t>(w.hatchPieceCount++)] = p;
    return true;
}

// A piece is a stretch between two neighbouring cuts, so one point of it can decide for the whole:
// the midpoint is stored here and tested against the boundary later. A crossing that falls on an
// end of the line gives a piece of no length, which still takes a row of the work list.
bool addLinePiece(const CutBoundary& b, HatchWork& w, float x1, float y1, float x2, float y2, int16_t row) {
    HatchPiece p;
    p.kind = Kind::Line;
    p.sourceRow = row;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    const float l = length(x1, y1, x2, y2);
    if (l > 0) {
        // The midpoint along the piece's direction.
        const double half = l / 2.0;
        p.testX = static_cast<float>(x1 + half * ((static_cast<double>(x2) - x1) / l));
        p.testY = static_cast<float>(y1 + half * ((static_cast<double>(y2) - y1) / l));
    } else {
        // No direction: never appended.
        p.testX = x1, p.testY = y1;
        p.on = false;
    }
    // Only the test point is moved off a vertex; the ends of the piece stay as they were cut.
    p.testX = shiftedTestX(b, p.testX);
    return addPiece(w, p);
}

// The angles are compared as single-precision values, the search starting
// from 10 radians, the first of equal values winning.
bool nearerAngle(double a, float best) { return static_cast<float>(a) < best; }

// The piece runs from a0 to a1 in the direction of growing angle, across zero when a1 is the
// smaller. From 6.0 to 0.5 the difference is -5.5, and a full turn added makes the sweep about
// 0.78.
bool addArcPiece(const CutBoundary& b, HatchWork& w, float cx, float cy, float r, double a0, double a1, int16_t row) {
    HatchPiece p;
    p.kind = Kind::Arc;
    p.sourceRow = row;
    p.x1 = cx, p.y1 = cy, p.radius = r;
    p.startAngle = a0, p.endAngle = a1;
    const PointF mid = pointAtAngle({cx, cy}, r, middleAngle(a0, a1));
    p.testX = shiftedTestX(b, mid.x);
    p.testY = mid.y;
    double sweep = a1 - a0;
    if (sweep < 0) sweep += TwoPi;
    // Slivers below about 4 degrees, and the empty piece between two
    // crossings at one point, are dropped whatever the inside test says.
    if (0.07f > static_cast<float>(sweep)) p.on = false;
    return addPiece(w, p);
}

// The meetings of the circle with every edge, as angles about its centre.
void circleCrossings(const CutBoundary& b, float cx, float cy, float r, HatchWork& w) {
    w.crossingCount = 0;
    const PointF c{cx, cy};
    const Reach reach = circleReach(cx, cy, r);
    for (int32_t k = 0; k <= b.last; ++k) {
        const CutEdge& e = b.edges[static_cast<size_t>(k)];
        // A cheap test on the widened boxes comes before the square roots. The widening matters:
        // without it an edge could be skipped that the on-segment rule would still have accepted.
        if (apart(e, reach)) continue;
        float p[4];
        const int n = circleEdgeCrossings(e, cx, cy, r, p);
        for (int i = 0; i < 2 * n; i += 2) {
            ScanCrossing& x = w.crossings[static_cast<size_t>(w.crossingCount++)];
            x.x = p[i], x.y = p[i + 1], x.mark = 1;
            x.angle = angleAbout(c, {p[i], p[i + 1]}).value_or(0.0);
        }
    }
}

// True when a vertex of the boundary lies inside the circle: an uncut circle
// around it would reach outside.
bool enclosesVertex(const CutBoundary& b, float cx, float cy, float r) {
    for (int32_t k = 0; k <= b.last; ++k) {
        const CutEdge& e = b.edges[static_cast<size_t>(k)];
        const double dx = static_cast<double>(e.sx) - cx, dy = static_cast<double>(e.sy) - cy;
        // Squares are compared, which saves a root. The test is strict: a vertex exactly on the
        // circle is not enclosed.
        if (dx * dx + dy * dy < static_cast<double>(r) * r) return true;
    }
    return false;
}

// The objects of one piece: its geometry turned back about the first vertex.
void writePiece(const AppState& s, const HatchPiece& p, const PointF o, DrawingObject& row) {
    const double rot = s.settings.hatchRotation;
    // With no rotation the point is passed through untouched, so an unrotated hatch keeps exactly
    // the coordinates it was cut at.
    auto back = [&](float x, float y) {
        return rot == 0 ? PointF{x, y} : turnAbout(o, {x, y}, rot, TurnWrap::AboveTurn);
    };
    switch (p.kind) {
    case Kind::Line: {
        const LineFields line{row};
        line.start() = back(p.x1, p.y1);
        line.end() = back(p.x2, p.y2);
        break;
    }
    case Kind::Circle: {
        const CircleFields circle{row};
        circle.centre() = back(p.x1, p.y1);
        circle.radius() = p.radius;
        break;
    }
    case Kind::Arc: {
        const ArcFields arc{row};
        const PointF c{p.x1, p.y1};
        // The arc's ends are derived from its unturned angles and then turned as points. The
        // stored angles get the same rotation added below, so points and angles must be changed
        // together.
        const PointF a = pointAtAngle(c, p.radius, p.startAngle), e = pointAtAngle(c, p.radius, p.endAngle);
        arc.middle() = back(p.testX, p.testY); // the piece's test point lies on it
        arc.centre() = back(p.x1, p.y1);
        arc.start() = back(a.x, a.y);
        arc.end() = back(e.x, e.y);
        arc.radius() = p.radius;
        arc.startAngle() = p.startAngle;
        arc.endAngle() = p.endAngle;
        if (rot != 0) {
            arc.startAngle() += rot;
            // One subtraction is enough while both the angle and the rotation lie within one turn:
            // 6.0 + 1.0 = 7.0 becomes about 0.717. A sum of exactly one turn stays as it is.
            if (arc.startAngle() > TwoPi) arc.startAngle() -= TwoPi;
            arc.endAngle() += rot;
            if (arc.endAngle() > TwoPi) arc.endAngle() -= TwoPi;
        }
        break;
    }
    default: PointFields{row}.position() = back(p.x1, p.y1); break;
    }
}

} // namespace

// Copies the polygon into edges with their length and widened box worked out once, as every
// element of every tile is compared with them.
CutBoundary cutBoundaryOf(const BoundaryPolygon& bp, const HatchGrid& g) {
    CutBoundary b;
    // The last index is included, because the closing edge sits in row edgeCount without being
    // counted. A four-cornered boundary has an edgeCount of 3 and uses rows 0 to 3. The clamp
    // keeps the index inside the arrays.
    b.last = std::clamp(bp.edgeCount, 0, BoundaryPolygon::Edges - 1);
    for (int32_t k = 0; k <= b.last; ++k) {
        CutEdge& e = b.edges[static_cast<size_t>(k)];
        e.sx = bp.startX[k], e.sy = bp.startY[k], e.ex = bp.endX[k], e.ey = bp.endY[k];
        e.length = length(e.sx, e.sy, e.ex, e.ey);
        const float m =
            widening(e.length, std::max(std::fabs(e.sx), std::fabs(e.ex)), std::max(std::fabs(e.sy), std::fabs(e.ey)));
        e.left = std::min(e.sx, e.ex) - m, e.right = std::max(e.sx, e.ex) + m;
        e.top = std::min(e.sy, e.ey) - m, e.bottom = std::max(e.sy, e.ey) + m;
    }
    b.minX = g.minX, b.minY = g.minY, b.maxX = g.maxX, b.maxY = g.maxY;
    b.maxVertexX = g.maxVertexX, b.maxVertexY = g.maxVertexY;
    return b;
}

// The box is widened by the same rule as the edges' boxes. A level line of length 100 would
// otherwise have a box of no height; with the margin it reaches a little over 3 to each side.
Reach lineReach(float x1, float y1, float x2, float y2) {
    const float m = widening(length(x1, y1, x2, y2), std::max(std::fabs(x1), std::fabs(x2)),
                             std::max(std::fabs(y1), std::fabs(y2)));
    return {std::min(x1, x2) - m, std::min(y1, y2) - m, std::max(x1, x2) + m, std::max(y1, y2) + m};
}

Reach circleReach(float cx, float cy, float r) {
    // A thousandth of the radius is added to the rounding allowance; the length given to widening
    // is 0, so only its coordinate term counts.
    const float m = 0.001f * std::fabs(r) + widening(0, cx, cy);
    const float a = std::fabs(r) + m;
    return {cx - a, cy - a, cx + a, cy + a};
}

bool edgeApart(const CutEdge& e, float x1, float y1, float x2, float y2) { return apart(e, lineReach(x1, y1, x2, y2)); }

// Drops a perpendicular from the centre to the edge's line and steps half the chord to both sides
// of its foot. For an edge from (0,0) to (10,0), centre (5,3) and radius 5, the foot is (5,0), the
// distance 3 and the half chord 4, giving (9,0) and (1,0). Returns how many of the two lie on the
// edge and packs them at the front of p.
int circleEdgeCrossings(const CutEdge& e, float cx, float cy, float r, float p[4]) {
    if (e.length == 0) return 0;
    const double ux = (static_cast<double>(e.ex) - e.sx) / e.length;
    // Taken with its sign reversed, start minus end; this is why uy is subtracted where ux is
    // added below.
    const double uy = (static_cast<double>(e.sy) - e.ey) / e.length;
    const float d = length(e.sx, e.sy, cx, cy);
    float q[4];
    if (static_cast<float>(0.01 * r) > d) {
        // The edge starts at the centre: the circle's points along it.
        q[0] = static_cast<float>(cx + r * ux), q[1] = static_cast<float>(cy - r * uy);
        q[2] = static_cast<float>(cx - r * ux), q[3] = static_cast<float>(cy + r * uy);
    } else {
        const double dx = static_cast<double>(e.ex) - e.sx, dy = static_cast<double>(e.ey) - e.sy;
        // The foot's place along the edge is not held between 0 and 1. It may lie beyond an end
        // while one of the two points still falls on the edge, so only the on-segment test
        // decides.
        const double t =
            ((static_cast<double>(cx) - e.sx) * dx + (static_cast<double>(cy) - e.sy) * dy) / (dx * dx + dy * dy);
        const auto fx = static_cast<float>(e.sx + t * dx), fy = static_cast<float>(e.sy + t * dy);
        const float h = length(cx, cy, fx, fy);
        if (r <= h) return 0; // a tangent edge cuts nothing
        const double wlen = std::sqrt(static_cast<double>(r) * r - static_cast<double>(h) * h);
        q[0] = static_cast<float>(fx + wlen * ux), q[1] = static_cast<float>(fy - wlen * uy);
        q[2] = static_cast<float>(fx - wlen * ux), q[3] = static_cast<float>(fy + wlen * uy);
    }
    int n = 0;
    for (int i = 0; i < 4; i += 2) {
        if (!onSegment(e.sx, e.sy, e.ex, e.ey, e.length, q[i], q[i + 1])) continue;
        p[2 * n] = q[i], p[2 * n + 1] = q[i + 1];
        ++n;
    }
    return n;
}

// Finds the crossing from the distances of the element's two ends to the edge's line. For the edge
// (0,0) to (10,0) and the line (2,-3) to (6,1), the feet are at x 2 and 6 and the distances 3 and
// 1, so the crossing lies three quarters of the way between the feet, at x 5.
bool lineCrossing(const CutEdge& e, float x1, float y1, float x2, float y2, float& cx, float& cy) {
    const bool edgeVertical = e.sx == e.ex, edgeHorizontal = e.sy == e.ey;
    const bool lineVertical = x1 == x2, lineHorizontal = y1 == y2;
    if ((edgeVertical && lineVertical) || (edgeHorizontal && lineHorizontal)) return false;
    // An edge of no length has no direction, and dd would be a zero divisor.
    if (e.length == 0) return false;
    const double dx = static_cast<double>(e.ex) - e.sx, dy = static_cast<double>(e.ey) - e.sy;
    const double dd = dx * dx + dy * dy;
    auto foot = [&](float px, float py, float& fx, float& fy) {
        const double t = ((static_cast<double>(px) - e.sx) * dx + (static_cast<double>(py) - e.sy) * dy) / dd;
        fx = static_cast<float>(e.sx + t * dx), fy = static_cast<float>(e.sy + t * dy);
    };
    float f1x, f1y, f2x, f2y;
    foot(x1, y1, f1x, f1y);
    foot(x2, y2, f2x, f2y);
    const float h1 = length(x1, y1, f1x, f1y), h2 = length(x2, y2, f2x, f2y);
    const float h = h1 + h2;
    if (h == 0) return false; // the element lies on the edge's line
    // The distances carry no sign. With both ends on one side of the edge this still gives a point
    // between the feet, and it is left to the on-segment test on the element to turn it down.
    const double t = static_cast<double>(h1) / h;
    cx = static_cast<float>(f1x + t * (static_cast<double>(f2x) - f1x));
    cy = static_cast<float>(f1y + t * (static_cast<double>(f2y) - f1y));
    // A level line meeting an upright edge, or the reverse, takes its crossing straight from the
    // given coordinates, free of the rounding in the feet.
    if (edgeVertical && lineHorizontal) cx = e.sx, cy = y1;
    if (edgeHorizontal && lineVertical) cx = x1, cy = e.sy;
    return onSegment(x1, y1, x2, y2, length(x1, y1, x2, y2), cx, cy) &&
           onSegment(e.sx, e.sy, e.ex, e.ey, e.length, cx, cy);
}

float shiftedTestX(const CutBoundary& b, float x) {
    // The ray up the screen must not pass through a vertex; a later vertex
    // is compared with the shifted value.
    for (int32_t k = 0; k <= b.last; ++k)
        if (x == b.edges[static_cast<size_t>(k)].sx) x = x + 0.001f;
    return x;
}

// Counts the edges passed by a ray going up the screen, towards smaller y; an odd count means
// inside. In a square from (0,0) to (10,10) the point (5,5) has only the top edge above it, so the
// count is 1. Upright edges are passed over, and the test x should come from shiftedTestX so that
// it does not sit on a vertex.
bool insideBoundary(const CutBoundary& b, float tx, float ty) {
    if (tx >= b.maxVertexX || ty >= b.maxVertexY) return false;
    int32_t n = 0;
    for (int32_t k = 0; k <= b.last; ++k) {
        const CutEdge& e = b.edges[static_cast<size_t>(k)];
        float y;
        if (e.sx < e.ex) {
            if (!(e.sx < tx && tx < e.ex)) continue;
            y = e.sy + (e.ey - e.sy) * (tx - e.sx) / (e.ex - e.sx);
        } else if (e.sx > e.ex) {
            // Only a leftward edge going down the screen takes its start.
            const bool takesStart = e.sy < e.ey;
            if (!(e.ex < tx && (takesStart ? tx <= e.sx : tx < e.sx))) continue;
            y = e.sy + (e.ey - e.sy) * (e.sx - tx) / (e.sx - e.ex);
        } else {
            continue;
        }
        // Strictly above: an edge running exactly through the test point is not counted.
        if (y < ty) ++n;
    }
    return n % 2 == 1;
}

// Lays the circle whole when fewer than two crossings were found, otherwise as one arc per
// crossing. Which of them lie inside is decided later from their test points.
bool layCircle(const CutBoundary& b, float cx, float cy, float r, int16_t row, HatchWork& w) {
    circleCrossings(b, cx, cy, r, w);
    const int32_t n = w.crossingCount;
    if (n <= 1) {
        HatchPiece p;
        p.kind = Kind::Circle;
        p.sourceRow = row;
        p.x1 = cx, p.y1 = cy, p.radius = r;
        // With no crossing and no vertex inside, no part of the boundary enters the circle, so its
        // centre lies on the same side as its whole rim and can speak for it.
        p.testX = shiftedTestX(b, cx);
        p.testY = cy;
        // Uncut around a vertex, the circle would reach outside the boundary.
        if (enclosesVertex(b, cx, cy, r)) p.on = false;
        return addPiece(w, p);
    }
    // The crossings in order of angle, then the arcs between neighbours and
    // the closing arc across the zero direction.
    std::array<int32_t, 2 * 101> order;
    for (int32_t i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // Equal angles keep the order in which the edges gave them.
    std::stable_sort(order.begin(), order.begin() + n, [&w](int32_t a, int32_t c) {
        return static_cast<float>(w.crossings[static_cast<size_t>(a)].angle) <
               static_cast<float>(w.crossings[static_cast<size_t>(c)].angle);
    });
    for (int32_t i = 0; i < n; ++i) {
        const double a0 = w.crossings[static_cast<size_t>(order[static_cast<size_t>(i)])].angle;
        // The index wraps round: crossings at 1, 2 and 5 radians give the arcs 1 to 2, 2 to 5 and
        // 5 to 1, the last with a sweep of about 2.28.
        const double a1 = w.crossings[static_cast<size_t>(order[static_cast<size_t>((i + 1) % n)])].angle;
        if (!addArcPiece(b, w, cx, cy, r, a0, a1, row)) return false;
    }
    return true;
}

// Walks from the arc's start, each time to the nearest crossing ahead, until it reaches the end.
// From 0 to 3 radians with crossings at 1 and 4, it lays 0 to 1 and 1 to 3 and stops; the crossing
// at 4 lies on the circle but off the arc and is never used.
bool layArc(const CutBoundary& b, float cx, float cy, float r, double a0, double a1, int16_t row, HatchWork& w) {
    circleCrossings(b, cx, cy, r, w);
    // The arc's end is one more crossing: the cutting stops there.
    ScanCrossing& end = w.crossings[static_cast<size_t>(w.crossingCount++)];
    end.angle = a1;
    end.mark = 1;
    const int32_t n = w.crossingCount;
    double current = a0;
    for (int32_t pass = 0; pass < n; ++pass) {
        int32_t next = -1;
        float best = 10.0f;
        for (int32_t k = 0; k < n; ++k) {
            const ScanCrossing& x = w.crossings[static_cast<size_t>(k)];
            if (x.mark == 2) continue;
            double ahead = x.angle - current;
            if (ahead < 0) ahead += TwoPi;
            if (nearerAngle(ahead, best)) best = static_cast<float>(ahead), next = k;
        }
        if (next < 0) break;
        ScanCrossing& x = w.crossings[static_cast<size_t>(next)];
        x.mark = 2;
        if (!addArcPiece(b, w, cx, cy, r, current, x.angle, row)) return false;
        current = x.angle;
        // The exact comparison works because the end was entered above as a plain copy of a1.
        if (current == a1) break;
    }
    return true;
}

// Scales the element and moves it to the tile's origin, then cuts it. True also covers an element
// that is skipped; false comes only from a full work list and must stop the whole run.
bool layElement(const CutBoundary& b, const HatchElement& el, int16_t row, float scale, float originX, float originY,
                HatchWork& w) {
    auto px = [&](float v) { return scale * v + originX; };
    auto py = [&](float v) { return scale * v + originY; };
    switch (el.kind) {
    case Kind::Line: {
        const float x1 = px(el.x1), y1 = py(el.y1), x2 = px(el.x2), y2 = py(el.y2);
        // A line on the grid's box lies between two tiles: neither lays it.
        if (x1 == x2 && (x1 == b.minX || x1 == b.maxX)) return true;
        if (y1 == y2 && (y1 == b.minY || y1 == b.maxY)) return true;
        w.crossingCount = 0;
        const Reach reach = lineReach(x1, y1, x2, y2);
        for (int32_t k = 0; k <= b.last; ++k) {
            const CutEdge& e = b.edges[static_cast<size_t>(k)];
            if (apart(e, reach)) continue;
            float cx, cy;
            if (!lineCrossing(e, x1, y1, x2, y2, cx, cy)) continue;
            ScanCrossing& x = w.crossings[static_cast<size_t>(w.crossingCount++)];
            x.x = cx, x.y = cy, x.mark = 1;
        }
        // Cut from the start onward, nearest crossing first.
        float fromX = x1, fromY = y1;
        // The crossings come in edge order, so each pass picks the one nearest to where the last
        // piece ended. A line from x 0 to 10 with crossings at 7 and 3 gives 0 to 3 and 3 to 7
        // here.
        for (int32_t pass = 0; pass < w.crossingCount; ++pass) {
            int32_t next = -1;
            float best = 1000000.0f;
            for (int32_t k = 0; k < w.crossingCount; ++k) {
                const ScanCrossing& x = w.crossings[static_cast<size_t>(k)];
                if (x.mark == 2) continue;
                const float d = length(fromX, fromY, x.x, x.y);
                if (d < best) best = d, next = k;
            }
            if (next < 0) continue;
            ScanCrossing& x = w.crossings[static_cast<size_t>(next)];
            if (!addLinePiece(b, w, fromX, fromY, x.x, x.y, row)) return false;
            fromX = x.x, fromY = x.y;
            x.mark = 2;
        }
        // The rest up to the line's end, 7 to 10 in that case. A line with no crossing is laid
        // here as a single piece.
        return addLinePiece(b, w, fromX, fromY, x2, y2, row);
    }
    case Kind::Circle: {
        const float cx = px(el.x1), cy = py(el.y1), r = scale * el.radius;
        // Wholly right of or below the grid's box.
        if (cx - r >= b.maxX || cy - r >= b.maxY) return true;
        return layCircle(b, cx, cy, r, row, w);
    }
    case Kind::Arc: {
        const float cx = px(el.x1), cy = py(el.y1), r = scale * el.radius;
        if (cx - r >= b.maxX || cy - r >= b.maxY) return true;
        // The angles go in unchanged, since one scale for both axes and a shift do not turn
        // anything.
        return layArc(b, cx, cy, r, el.startAngle, el.endAngle, row, w);
    }
    case Kind::Point: {
        HatchPiece p;
        p.kind = Kind::Point;
        p.sourceRow = row;
        p.x1 = px(el.x1), p.y1 = py(el.y1);
        p.testX = shiftedTestX(b, p.x1);
        p.testY = p.y1;
        return addPiece(w, p);
    }
    default: return true; // no other kind belongs in a pattern
    }
}

// Lays and cuts all tiles into the work list, marks off the pieces outside, and only then asks for
// room and writes rows. The grid, the tile placements and the pattern rows in w must be filled and
// the boundary closed beforehand. Every outcome other than Placed leaves the table's count of rows
// as it was.
PlaceOutcome generateHatch(AppState& s, HatchWork& w) {
    UndoGroup group(s);
    group.done();
    const CutBoundary b = cutBoundaryOf(s.boundary, w.grid);
    const HatchLibrary& lib = s.hatch;
    const float scale = s.settings.hatchScale;
    w.hatchPieceCount = 0;
    for (int32_t t = 0; t < w.tilePlacementCount; ++t) {
        const TilePlacement& tile = w.tilePlacements[static_cast<size_t>(t)];
        for (int32_t r : w.patternRows) {
            if (!layElement(b, lib.rows[static_cast<size_t>(r)], static_cast<int16_t>(r), scale, tile.originX,
                            tile.originY, w))
                return PlaceOutcome::TooLarge;
        }
    }
    int32_t count = 0;
    for (int32_t i = 0; i < w.hatchPieceCount; ++i) {
        HatchPiece& p = w.hatchPieces[static_cast<size_t>(i)];
        // Pieces already marked off as slivers or without length are not tested again. The count
        // must match the pieces left on, because room is asked for by it.
        if (p.on && !insideBoundary(b, p.testX, p.testY)) p.on = false;
        count += p.on;
    }
    // A hatch with no piece inside still counts as placed; no room is asked for and no row is
    // written.
    if (count == 0) return PlaceOutcome::Placed;
    switch (group.ask(count, count)) {
    case UndoGroup::Room::DrawingFull: return PlaceOutcome::DrawingFull;
    case UndoGroup::Room::Declined: return PlaceOutcome::Declined;
    case UndoGroup::Room::Granted: break;
    }

    // Every row is written past the last one first, and counted only when
    // all of them lie within the bound.
    ObjectTable& table = s.objects;
    const int32_t first = table.nextObjectIndex;
    const PointF o{s.boundary.startX[0], s.boundary.startY[0]};
    int32_t n = 0;
    bool sound = true;
    for (int32_t i = 0; i < w.hatchPieceCount; ++i) {
        const HatchPiece& p = w.hatchPieces[static_cast<size_t>(i)];
        if (!p.on) continue;
        DrawingObject& row = table[first + n];
        // Cleared first, since each kind fills only its own fields and the row may hold old
        // values.
        row = DrawingObject{};
        row.text = n == 0 ? "Beginhatch" : "Hatch";
        writePiece(s, p, o, row);
        row.layer = s.settings.workingLayer;
        row.status = Status::On;
        row.colour = s.settings.currentColour;
        row.lineStyle = p.kind == Kind::Point ? int16_t{0} : lib.rows[static_cast<size_t>(p.sourceRow)].lineStyle;
        row.kind = p.kind;
        // The loop carries on after a row beyond the bound, so n covers every row written and the
        // clearing below reaches them all.
        sound = sound && rowWithinBound(row);
        ++n;
    }
    if (!sound) {
        for (int32_t i = 0; i < n; ++i) table[first + i] = DrawingObject{};
        return PlaceOutcome::BeyondBound;
    }
    // At least one row exists here, as a count of 0 returned earlier. For a single piece this
    // replaces its first marker.
    table[first + n - 1].text = "Endhatch";
    // The rows already stand where the next new row is taken from, in order, so each call takes in
    // the next of them. No row may be added to the table between the writing and this loop.
    for (int32_t i = 0; i < n; ++i) commitNewRow(s);
    return PlaceOutcome::Placed;
}

} // namespace pel
