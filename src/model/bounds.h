// The one bound on coordinates and sizes. Whatever the program makes (typed
// values, edits, imports, libraries, settings) stays within it, and the
// drawing reader refuses what lies beyond it, so every drawing the program
// writes opens again. At 1e9 a single-precision coordinate still resolves to
// 64 units, and the display, the printer and exported text carry it.
#pragma once

namespace pel {

inline constexpr double CoordinateBound = 1.0e9;

// False for NaN and the infinities too.
constexpr bool withinBound(double v) { return v >= -CoordinateBound && v <= CoordinateBound; }

} // namespace pel
