#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geometry.h"

namespace tivaro {
namespace {

struct CornerCase {
    float w, h, x, y, angle;
    float expected_x, expected_y;
};

class RotatedCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(RotatedCorner, TurnsTheTopLeftCornerAboutTheCentre)
{
    const auto& c = GetParam();
    EXPECT_NEAR(rotated_corner_x(c.w, c.h, c.x, c.y, c.angle), c.expected_x, 0.01f);
    EXPECT_NEAR(rotated_corner_y(c.w, c.h, c.x, c.y, c.angle), c.expected_y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RotatedCorner,
                         testing::Values(CornerCase{100, 50, 0, 0, 0, 0, 0},             // unturned: the corner itself
                                         CornerCase{100, 50, 0, 0, 180, 100, 50},        // half a turn: opposite corner
                                         CornerCase{200, 100, 10, 20, 90, 160, -30},     // clockwise quarter turn
                                         CornerCase{200, 100, 10, 20, -90, 60, 170},     // anticlockwise quarter turn
                                         CornerCase{100, 100, 0, 0, 360, 0, 0},          // a whole turn
                                         CornerCase{80, 80, 5, 5, 45, 45, 5 - 16.5685f}  // square at 45: corner on top
                                         ));

TEST(RotatedCorner, OffsetIsIndependentOfThePlace)
{
    // The importer takes the offset at (0, 0) and adds it to any position.
    const float dx = rotated_corner_x(120, 30, 0, 0, 33);
    const float dy = rotated_corner_y(120, 30, 0, 0, 33);
    EXPECT_NEAR(rotated_corner_x(120, 30, 250, -40, 33), 250 + dx, 1e-3f);
    EXPECT_NEAR(rotated_corner_y(120, 30, 250, -40, 33), -40 + dy, 1e-3f);
}

TEST(RotatedCorner, BoxWithoutSizeKeepsItsCorner)
{
    // 0 / 0 in the corner's angle must not turn into a NaN position.
    EXPECT_EQ(rotated_corner_x(0, 0, 12, 34, 90), 12.0f);
    EXPECT_EQ(rotated_corner_y(0, 0, 12, 34, 90), 34.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(rotated_corner_x(nan, 10, 12, 34, 90), 12.0f);
    EXPECT_EQ(rotated_corner_y(10, nan, 12, 34, 90), 34.0f);
}

TEST(RotatedCorner, FlatBoxesTurnToo)
{
    // Zero height or zero width alone is still a box edge that turns about its middle.
    EXPECT_NEAR(rotated_corner_x(100, 0, 0, 0, 90), 50.0f, 0.01f);
    EXPECT_NEAR(rotated_corner_y(100, 0, 0, 0, 90), -50.0f, 0.01f);
    EXPECT_NEAR(rotated_corner_x(0, 100, 0, 0, 90), 50.0f, 0.01f);
    EXPECT_NEAR(rotated_corner_y(0, 100, 0, 0, 90), 50.0f, 0.01f);
}

}  // namespace
}  // namespace tivaro
