// The one bound on coordinates and sizes. Whatever the program makes (typed
// values, edits, imports, libraries, settings) stays within it, and the
// drawing reader refuses what lies beyond it, so every drawing the program
// writes opens again. At 1e9 a single-precision coordinate still resolves to
// 64 units, and the display, the printer and exported text carry it.
#pragma once

#include <bit>
#include <cstdint>

namespace pel {

inline constexpr double CoordinateBound = 1.0e9;

// The shortest length worth a row or a typed point: a piece shorter is not
// appended, and in an empty drawing a shorter typed distance is a slip.
inline constexpr double ShortestLength = 0.012;

// False for NaN and the infinities too.
constexpr bool withinBound(double v) { return v >= -CoordinateBound && v <= CoordinateBound; }

// The same test on a number's bits, for checking many at once: without the
// sign, IEEE numbers order as their bits do, and a NaN or an infinity lies
// above every finite number. The bound is a whole number a float holds
// exactly. A number lies within the bound when its magnitude's bits are at
// most those of the bound.
inline constexpr uint32_t SingleBoundBits = std::bit_cast<uint32_t>(static_cast<float>(CoordinateBound));
inline constexpr uint64_t DoubleBoundBits = std::bit_cast<uint64_t>(CoordinateBound);
static_assert(static_cast<double>(static_cast<float>(CoordinateBound)) == CoordinateBound);
constexpr uint32_t magnitudeBits(uint32_t bits) { return bits & 0x7FFFFFFFU; }
constexpr uint64_t magnitudeBits(uint64_t bits) { return bits & 0x7FFFFFFFFFFFFFFFULL; }

} // namespace pel
