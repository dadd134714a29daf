// The angle of a point about a centre, which every arc, rotation and mirror
// stores: each quadrant's value is that quadrant's own formula to the last
// bit, the axes are exact, and a point on the centre or a number that is no
// number has no angle.
#include "core/plane.h"
#include "model/angles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using namespace pel;

namespace {

struct AngleCase {
    const char* what;
    PointF c, q;
    std::optional<double> angle;
};

TEST(AngleAbout, EachQuadrantGivesItsOwnFormulaBitForBit) {
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const AngleCase cases[] = {
        {"first quadrant (up right)", {10, 20}, {13.5f, 11.25f}, std::atan((20.0 - 11.25) / (13.5 - 10.0))},
        {"second (up left)", {10, 20}, {2.75f, 11.25f}, Pi - std::atan((20.0 - 11.25) / (10.0 - 2.75))},
        {"third (down left)", {10, 20}, {2.75f, 31.5f}, std::atan((31.5 - 20.0) / (10.0 - 2.75)) + Pi},
        {"fourth (down right)", {10, 20}, {13.5f, 31.5f}, TwoPi - std::atan((31.5 - 20.0) / (13.5 - 10.0))},
        {"tiny step up right",
         {1e6f, 1e6f},
         {std::nextafter(1e6f, 2e6f), std::nextafter(1e6f, 0.f)},
         std::atan(std::abs(double(std::nextafter(1e6f, 0.f)) - 1e6) / (double(std::nextafter(1e6f, 2e6f)) - 1e6))},
        {"right axis", {10, 20}, {30, 20}, 0.0},
        {"up axis", {10, 20}, {10, 5}, HalfPi},
        {"left axis", {10, 20}, {-3, 20}, Pi},
        {"down axis", {10, 20}, {10, 40}, ThreeHalvesPi},
        {"on the centre", {10, 20}, {10, 20}, std::nullopt},
        {"no number", {10, 20}, {fnan, 5}, std::nullopt},
        {"no number at the centre", {fnan, 20}, {3, 5}, std::nullopt},
    };
    for (const AngleCase& k : cases) {
        const std::optional<double> got = angleAbout(k.c, k.q);
        ASSERT_EQ(got.has_value(), k.angle.has_value()) << k.what;
        if (got) {
            EXPECT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(*k.angle)) << k.what;
        }
    }
}

TEST(Choose, PicksEitherValueExactly) {
    EXPECT_EQ(std::bit_cast<uint32_t>(choose(true, -0.0f, 1.0f)), std::bit_cast<uint32_t>(-0.0f));
    EXPECT_EQ(choose(false, -0.0f, 1.0f), 1.0f);
    EXPECT_EQ(choose(true, 2.5, 7.0), 2.5);
    EXPECT_EQ(std::bit_cast<uint64_t>(choose(false, 2.5, -0.0)), std::bit_cast<uint64_t>(-0.0));
    EXPECT_EQ(negatedIf(true, 0.75), -0.75);
    EXPECT_EQ(negatedIf(false, 0.75), 0.75);
}

} // namespace
