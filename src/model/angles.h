// The angle constants of the drawing arithmetic. They are the program's own
// eight-digit decimals, held in double precision, not multiples of pi: which
// side of a border a direction falls on, and so what users see, depends on
// these exact values.
#pragma once

namespace pel {

inline constexpr double HalfPi = 1.5707963;
inline constexpr double Pi = 3.1415927;
inline constexpr double ThreeHalvesPi = 4.712389;
inline constexpr double TwoPi = 6.2831853;
inline constexpr double DegreesPerRadian = 57.29578;
inline constexpr double RadiansPerDegree = 0.0174533;

} // namespace pel
