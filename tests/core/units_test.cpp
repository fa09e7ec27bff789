/*
 * Tests conversion between points and the units "cm" and "inch": 72 points to the inch and 72 /
 * 2.54 points to the centimetre, while "pt", an empty unit or any unknown unit leaves the value as
 * it is.
 */
#include <gtest/gtest.h>

#include "core/units.h"

namespace tivaro {
namespace {

struct UnitCase {
    const char* unit;
    float value;
    float expected;
};

class UnitToPoints : public testing::TestWithParam<UnitCase> {};

TEST_P(UnitToPoints, Converts)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(unit_to_points(c.unit, c.value), c.expected);
}

// 2.54 cm is one inch, 72 points; 1.5 inch is 1.5 × 72 = 108 points; "furlong" is unknown, so 3
// stays 3.
INSTANTIATE_TEST_SUITE_P(Units, UnitToPoints,
                         testing::Values(UnitCase{"cm", 2.54f, 72.0f}, UnitCase{"inch", 1.5f, 108.0f},
                                         UnitCase{"pt", 12.0f, 12.0f}, UnitCase{"", 12.0f, 12.0f},
                                         UnitCase{"furlong", 3.0f, 3.0f}));

TEST(PointsToUnit, CentimetresRoundToSinglePrecision)
{
    // An exact comparison: 72 points must give the float nearest to 2.54, not a value off by a
    // rounding step.
    EXPECT_EQ(points_to_unit("cm", 72.0f), static_cast<float>(2.54));
}

TEST(PointsToUnit, InchesAndPoints)
{
    EXPECT_FLOAT_EQ(points_to_unit("inch", 36.0f), 0.5f);
    EXPECT_FLOAT_EQ(points_to_unit("pt", 36.0f), 36.0f);
}

TEST(Units, RoundTripThroughCentimetres)
{
    for (float v : {0.0f, 1.0f, 10.5f, 297.0f, 595.0f}) {
        // Going to centimetres and back must land within 1e-3 points of the start, up to 595.
        EXPECT_NEAR(unit_to_points("cm", points_to_unit("cm", v)), v, 1e-3f) << v;
    }
}

}  // namespace
}  // namespace tivaro
