// The nearness rules that picking and every snap share: the search radii, the
// foot on a segment, the nearest point of a circle, the angle of a click about
// a centre and the sweep tests, the point at an angle, ellipse samples, and
// where a snapped point goes. Coordinates and distances are single precision,
// worked out in double and stored as float, as the drawing keeps them.
#pragma once

#include "core/ortho.h"
#include "model/state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pel {

// The pick aperture: 540 twips of the drawing area in drawing units (three
// eighths of an inch on the screen, whatever the zoom).
float pickAperture(const AppState& s);
// The width of the visible view in drawing units: the radius of the point and
// midpoint snaps.
float visibleViewWidth(const AppState& s);

// Distance rounded to single precision, as the searches compare it.
float floatDistance(PointF a, PointF b);
bool samePoint(PointF a, PointF b);
// The point k units from p along the unit vector u.
PointF along(PointF p, PointF u, double k);

// The unit vector from a toward b. A component is 0 wherever that component
// of b - a is 0, so a == b gives the zero vector and an axis direction is
// exact.
PointF unitToward(PointF a, PointF b);

// The foot of the perpendicular from c on the line through a along the unit
// vector u; a itself when c == a or u is zero. Picking, the segment tests and
// the projections onto the ortho line all use this one foot.
PointF footOnLine(PointF c, PointF a, PointF u);

// The foot of the perpendicular from c on the segment ab, offered only when
// it lies on the segment, its ends included (a click beyond an end yields
// nothing, with no fall-back to that end). A segment of no length offers a.
std::optional<PointF> footOnSegment(PointF c, PointF a, PointF b);

// The point of the circle about m on the ray from m through c; m itself
// when c == m.
PointF nearestOnCircle(PointF c, PointF m, float r);

// The ways the searches test whether a click lies within an arc's sweep.
enum class SweepTest {
    PickArc,    // a sweep of 0 or less gains a full turn (equal angles: a whole circle); 1 % margin
    WithMargin, // only a negative sweep gains a full turn; 1 % margin
    NoMargin,   // only a negative sweep gains a full turn; no margin
};

// True when the click c lies within the sweep of the arc about centre from
// start to end (radians). A click exactly on the centre has no angle; it
// counts as within every sweep that is not empty, as a click on a circle's
// centre finds that circle, and no search ever tests it with an angle left
// over from another computation.
bool withinSweep(PointF c, PointF centre, double start, double end, SweepTest test);

// An ellipse as its rows store it: the end of the first semi-axis in x1,y1,
// the centre in x2,y2 and the ratio of the second semi-axis to the first in
// x3. u points from the centre toward the first axis end and v is u turned a
// quarter turn counter-clockwise as seen; both are zero when a is 0.
struct EllipseFrame {
    PointF m, u, v;
    float a = 0, b = 0;
};
EllipseFrame ellipseFrame(const DrawingObject& o);
// The sample at parameter t given as its cosine and sine.
PointF ellipsePoint(const EllipseFrame& e, double cosT, double sinT);
// True when no point of the ellipse can lie within `radius` of c, allowing
// for rounding, so a search may pass the row over without sampling it.
bool ellipseBeyond(const EllipseFrame& e, PointF c, float radius);
// The same for the foot on the segment from a to b, and for the point of a
// circle (or arc) of radius r about m nearest c.
bool segmentBeyond(PointF c, PointF a, PointF b, float radius);
bool circleBeyond(PointF c, PointF m, float r, float radius);

// Cosines and sines of the sample parameters: k * 2pi / n for k = 0 to n
// (2pi the program's constant), so a search that samples many ellipses
// evaluates them once.
struct SampleTable {
    int n;
    const double* cosT;
    const double* sinT;
};
SampleTable samplesOfTurn(int n); // n is 36, 180 or 1800

// The searches of the snaps: rows 1 to next - 1 that are "on" or "sel", in
// creation order, each offering the point of its kind nearest the click; a
// candidate at most bestPickDistance away is taken and becomes the new bound,
// so on equal distances the later row, and within an ellipse the later
// sample, wins.
namespace SearchKind {
inline constexpr unsigned Lines = 1, Circles = 2, Arcs = 4, Ellipses = 8, Points = 16;
}
struct NearestSearch {
    unsigned kinds = 0;
    // How an arc is tested; without a test it counts as its whole circle.
    std::optional<SweepTest> arcSweep;
    int32_t skipRow = 0; // a row already found, passed by a second search
    // Rows out of reach are not measured; the outcome is the same.
    bool passOver = true;
};
struct Nearest {
    int32_t row = -1; // -1 when no candidate was taken
    PointF point;
};
Nearest searchNearest(AppState& s, const NearestSearch& how);

// Two places on an ellipse among the samples 1 to n of samplesOfTurn(n), for
// the crossing and tangent constructions: the sample of least defect (a later
// one wins a tie), then the least among those at least a twentieth of the
// first semi-axis from it. Each pass starts from `bound` and keeps it in
// bestPickDistance; a pass that keeps nothing gives `fallback` for the first
// place and nothing for the second.
struct SamplePair {
    PointF first;
    std::optional<PointF> second;
};
SamplePair bestTwoSamples(AppState& s, const EllipseFrame& e, int n, float bound, PointF fallback,
                          const std::function<float(int k, PointF p)>& defect);

// The search of the snaps that look within the pick aperture: bestPickDistance
// starts at the aperture and `found` (pickedIndex or secondPickedIndex) takes
// the row of the best candidate. Nothing when the best distance is still the
// aperture, which drops a sole candidate exactly at the aperture too.
std::optional<Nearest> searchWithinAperture(AppState& s, const NearestSearch& how,
                                            int32_t CommandState::*found = &CommandState::pickedIndex);

// True when every coordinate is a finite number within the coordinate bound.
bool usablePoint(PointF p);

// Where a snapped point goes by the common rule: in "Blank Line" the start of
// the blank move at its first point and its end at the second; otherwise the
// anchor at step 1 and the current point from step 2 on.
void writeSnapped(AppState& s, PointF p);

// The point p brought onto the unbounded line from a through q, as the foot
// of its perpendicular; a when q == a or p == a.
PointF projectOntoLine(PointF p, PointF a, PointF q);

} // namespace pel
