// The one reader of numbers the user types: distances, counts, angles, scale
// factors and the parts of a feet-and-inches entry all go through it, so every
// box agrees on what "a number" is.
#pragma once

#include <optional>
#include <string_view>

namespace pel {

// A typed decimal number reads when the whole text, blanks around it aside, is
// an optional sign ('+' or '-') followed by digits with at most one point and
// at least one digit: "3", "3.", ".5", "+2", "-0.25", " 7 ". Anything else
// ("", ".", "-", "1.2.3", "3+4", "1/2", "3 4", "1e5") does not read. The
// point is always the decimal separator, whatever the locale.
//
// Strict on purpose: a text with a stray key in it is a typing slip, and
// taking its leading digits would act on a value the user did not mean.
std::optional<double> readDecimal(std::string_view text);

// True when the text is written as a decimal number but does not read: too
// large (or too finely written) for a double. A reader that counts an
// unreadable part as 0 must not count this one so.
bool decimalOutOfRange(std::string_view text);

// A typed coordinate, length, size or factor: the decimal read when it lies
// within the coordinate bound (model/bounds.h), nothing otherwise. Whatever
// reads here also fits single precision.
std::optional<double> readBoundedDecimal(std::string_view text);

// A whole number: the decimal read, rounded to the nearest integer with halves
// going to the even one ("2.5" -> 2, "3.5" -> 4).
std::optional<double> readWhole(std::string_view text);

} // namespace pel
