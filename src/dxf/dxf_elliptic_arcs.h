// Elliptic arcs cut into the run of short lines they are drawn with, at the
// size they are drawn: a file's own where it draws them, each copy's where an
// insert places them.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace pel {

// The sweep of an ellipse from its start parameter to its end,
// counter-clockwise as readers draw it: each within one turn, an end not past
// the start a turn further on. A whole turn (ends alike, 0 to 2 pi, or within
// DxfWholeTurnGap of either) and parameters that do not read as a sweep give
// none.
std::optional<double> dxfPartialSweep(double start, double end);

// Files write a whole turn in as few digits as they like: 6.28318 for 2 pi.
// A sweep within this (radians, about a thousandth of a degree) of a whole
// turn, or of none, is a whole ellipse: it holds parameters written to five
// decimals, each rounded by up to half the fifth.
inline constexpr double DxfWholeTurnGap = 2e-5;

// An elliptic arc in file units (y upward): the points c + u cos t + v sin t
// for t from `start` over `sweep`, u and v conjugate half-diameters (a file's
// major half-axis and the minor one across it, or their images under an
// insert's placement, which draws the same parameters on the copy).
struct DxfEllipticArc {
    double cx = 0, cy = 0, ux = 0, uy = 0, vx = 0, vy = 0, start = 0, sweep = 0;
};

// How an arc is drawn: along its curve as closely as lines of at most 2
// degrees of sweep follow it, or within a tenth of a drawing unit of it;
// with fewer lines that stand farther off, as no line of a drawing is
// shorter than a drawing unit; or not at all, as it holds numbers no drawing
// can hold (a point past the coordinate bound, parameters past it, or no
// size at all: every point of it the same).
enum class DxfArcCut { Close, Coarse, Unsound };

// The ends of the lines (file units) the arc is drawn with, from its start to
// its end: as many as its sweep needs at 2 degrees a line (whose lines stand
// off the curve by less than 1/6000 of its larger half-axis, which no zoom
// that shows it whole can tell from the curve), fewer where a line would be
// shorter than a drawing unit, which the drawing file keeps as a point.
// `at` is left empty where the arc is unsound.
DxfArcCut dxfCutEllipticArc(const DxfEllipticArc& arc, std::vector<std::array<double, 2>>& at);

} // namespace pel
