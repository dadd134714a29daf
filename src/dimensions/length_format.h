// Lengths and areas as the program writes them: feet and inches to a
// fraction of an inch, decimal feet, inches and metric styles. Pure: the
// routine that reads and fills the shared records is in measure.h.
#pragma once

#include "model/formatted_length.h"
#include "model/function_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pel {

struct LengthRequest {
    double length = 0; // drawing units, or square drawing units for an area
    std::string_view unitsCode = "us";
    float tolerance = 0.125f; // inches; the rounding step of the "us" style
    int16_t commaMetric = 0;  // 1: metric texts take a decimal comma
    LengthKind kind = LengthKind::Distance;
    bool returnDiameter = false; // the radial text mode; read only for a radius
};

FormattedLength formatLength(const LengthRequest& request);

// The text shows a length of nothing ("0", "0'", "0\"", "0 m", ...): every
// style writes one that rounds away without a digit other than 0.
bool readsZero(const FormattedLength& f);

// v rounded to `places` decimals, an exact half going to the even digit, the
// tie judged on the exact binary value v holds (0.125 gives 0.12, but 0.135,
// held as a little above, gives 0.14). Written in the shortest plain form:
// no exponent, no trailing zeros, no point for a whole number, a leading zero
// before the point, "." as the point.
struct RoundedDecimal {
    std::string text;
    double value = 0;
};
RoundedDecimal roundToPlaces(double v, int places);

} // namespace pel
