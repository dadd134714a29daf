// The values the dimension and number settings can take, by the menu items
// that offer them. A restored setting or an opened drawing brings in only
// these: any other value (a damaged store, a hand-made header) would reach
// the length formatter or the dimension drawers as nonsense.
#pragma once

#include "model/bounds.h"
#include "model/settings.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace pel {

struct ToleranceChoice {
    const char* item;
    float inches;
};
inline constexpr std::array<ToleranceChoice, 5> ToleranceChoices{
    {{"dtol2", 0.25f}, {"dtol3", 0.125f}, {"dtol4", 0.0625f}, {"dtol5", 0.03125f}, {"dtol6", 0.015625f}}};

struct ChoiceItem {
    const char* item;
    int16_t value;
};
inline constexpr std::array<ChoiceItem, 3> ArrowStyleChoices{{{"dim3", 3}, {"dim4", 2}, {"dim5", 1}}};
inline constexpr std::array<ChoiceItem, 2> AngularDisplayChoices{{{"ang1", 0}, {"ang2", 1}}};

inline constexpr std::array<ChoiceItem, 3> JustificationChoices{{{"tk7", 0}, {"tk8", 2}, {"tk9", 1}}};

// The number styles by their menu items; the metric ones may be written with
// a decimal comma (the item num5).
struct NumberStyleItem {
    const char* item;
    const char* code;
    bool metric;
};
inline constexpr std::array<NumberStyleItem, 6> NumberStyleItems{{
    {"num1", "us", false},
    {"num2", "2f", false},
    {"num3", "3i", false},
    {"num4", "br", true},
    {"num4a", "cm", true},
    {"num4b", "mm", true},
}};
inline constexpr const char* CommaMetricItem = "num5";

// The start values, which also stand in for a value no menu offers.
inline constexpr float StartTolerance = 0.125f;
inline constexpr int16_t StartArrowStyle = 1;
inline constexpr int16_t StartAngularDisplay = 0;
inline constexpr const char* StartUnitsCode = "us";
inline constexpr float StartTextSize = 48;
inline constexpr float StartArrowSize = 48;

// The largest text or arrow size. A dimension's text stands 1.75 arrow sizes
// off its line and is one size high, and a line of text runs several sizes
// long: beyond a quarter of the coordinate bound hardly a place is left in
// a drawing where a text or dimension of the size could be stored.
inline constexpr double MaxSettingSize = CoordinateBound / 4;

// A text or arrow size the program can draw and store with: at least the
// smallest number a single-precision field holds at full precision (a
// denormal is a size in name only) and at most the largest size (false for
// NaN too). Typed sizes, the sizes of an opened drawing's header, the stored
// user settings and sizes taken from an object all pass this one check.
constexpr bool isSettingSize(double v) { return v >= std::numeric_limits<float>::min() && v <= MaxSettingSize; }

constexpr bool isMenuTolerance(float inches) {
    for (const ToleranceChoice& c : ToleranceChoices)
        if (inches == c.inches) return true;
    return false;
}

template <size_t N>
constexpr bool isChoice(const std::array<ChoiceItem, N>& choices, int16_t v) {
    for (const ChoiceItem& c : choices)
        if (v == c.value) return true;
    return false;
}

constexpr bool isUnitsCode(std::string_view code) {
    for (const NumberStyleItem& n : NumberStyleItems)
        if (code == n.code) return true;
    return false;
}

// Each of the four settings that is not one its menu offers takes its start value.
inline void keepMenuDimensionSettings(DrawingSettings& d) {
    if (!isMenuTolerance(d.dimTolerance)) d.dimTolerance = StartTolerance;
    if (!isChoice(ArrowStyleChoices, d.arrowStyle)) d.arrowStyle = StartArrowStyle;
    if (!isChoice(AngularDisplayChoices, d.angularDisplay)) d.angularDisplay = StartAngularDisplay;
    if (!isUnitsCode(d.unitsCode)) d.unitsCode = StartUnitsCode;
}

// A text or arrow size that fails the check takes its start value.
inline void keepSettingSizes(DrawingSettings& d) {
    if (!isSettingSize(d.textSize)) d.textSize = StartTextSize;
    if (!isSettingSize(d.arrowSize)) d.arrowSize = StartArrowSize;
}

} // namespace pel
