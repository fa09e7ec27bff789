#include <gtest/gtest.h>

#include <cmath>

#include "canvas/hit_test.h"

namespace tivaro {
namespace {

TEST(PointInRect, LeftAndTopEdgesAreOutsideRightAndBottomInside)
{
    struct Case {
        int px, py, expected;
    };
    const Case cases[] = {
        {10, 15, 0}, {11, 15, 1},  // left edge out, one pixel right in
        {15, 10, 0}, {15, 11, 1},  // top edge out
        {20, 15, 1}, {21, 15, 0},  // right edge in, beyond out
        {15, 30, 1}, {15, 31, 0},  // bottom edge in, beyond out
        {20, 30, 1}, {10, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(point_in_rect(10, 10, 20, 30, c.px, c.py), c.expected) << c.px << "," << c.py;
    }
}

TEST(VectorAngleOrLength, DirectionGrowsClockwiseFromTheRight)
{
    struct Case {
        float x, y, degrees;
    };
    const Case cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, 1, 45}, {1, -1, 315}};
    for (const Case& c : cases) {
        EXPECT_NEAR(vector_angle_or_length(1, c.x, c.y, 0, 0), c.degrees, 1e-3) << c.x << "," << c.y;
        // The second point is the reference: the same vector from elsewhere.
        EXPECT_NEAR(vector_angle_or_length(1, c.x + 50, c.y + 20, 50, 20), c.degrees, 1e-3);
    }
    EXPECT_FLOAT_EQ(vector_angle_or_length(0, 3, 4, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(vector_angle_or_length(0, 10, 10, 13, 14), 5.0f);
}

TEST(VectorAngleOrLength, ZeroVectorHasNoLengthAndNoDirection)
{
    EXPECT_EQ(vector_angle_or_length(0, 7, 7, 7, 7), 0.0f);
    EXPECT_TRUE(std::isnan(vector_angle_or_length(1, 7, 7, 7, 7)));
}

// A 50 x 50 box at (100, 100): with the margins of 2.5 the handle centres lie 1.25 points
// beyond its corners, and each handle is a square of 10 points about its centre.
TEST(HitCornerHandle, HandlesSitOnTheDiagonalsOfTheWidenedBox)
{
    struct Case {
        int corner;
        float cx, cy;  // the handle centre
    };
    const Case cases[] = {{0, 151.25f, 151.25f}, {1, 151.25f, 98.75f}, {2, 98.75f, 98.75f}, {3, 98.75f, 151.25f}};
    for (const Case& c : cases) {
        const auto hit = [&](float px, float py, float zoom) {
            return hit_corner_handle(static_cast<float>(c.corner), 5, zoom, px * zoom, py * zoom, 2.5f, 2.5f, 100, 100,
                                     50, 50, 1, 0);
        };
        for (float zoom : {1.0f, 2.0f, 0.5f}) {
            EXPECT_EQ(hit(c.cx, c.cy, zoom), 1) << "corner " << c.corner << " zoom " << zoom;
            EXPECT_EQ(hit(c.cx + 4.9f, c.cy - 4.9f, zoom), 1) << "corner " << c.corner;
            EXPECT_EQ(hit(c.cx + 5.5f, c.cy, zoom), 0) << "corner " << c.corner;
            EXPECT_EQ(hit(c.cx, c.cy - 5.5f, zoom), 0) << "corner " << c.corner;
        }
    }
}

TEST(HitCornerHandle, TurnsAndScalesWithTheObject)
{
    // Turned by 90 degrees the lower right handle moves to the lower left.
    EXPECT_EQ(hit_corner_handle(0, 5, 1, 98.75f, 151.25f, 2.5f, 2.5f, 100, 100, 50, 50, 1, 90), 1);
    EXPECT_EQ(hit_corner_handle(0, 5, 1, 151.25f, 151.25f, 2.5f, 2.5f, 100, 100, 50, 50, 1, 90), 0);
    // At scale 2 the box centre is (150, 150) and the handle 52.5 points from it on each
    // axis; the handle itself keeps its size.
    EXPECT_EQ(hit_corner_handle(0, 5, 1, 202.5f, 202.5f, 2.5f, 2.5f, 100, 100, 50, 50, 2, 0), 1);
    EXPECT_EQ(hit_corner_handle(0, 5, 1, 208.0f, 202.5f, 2.5f, 2.5f, 100, 100, 50, 50, 2, 0), 0);
}

TEST(HitCornerHandle, BoxWithoutAnyWidenedSizeIsNeverHit)
{
    EXPECT_EQ(hit_corner_handle(0, 5, 1, 100, 100, 0, 0, 100, 100, 0, 0, 1, 0), 0);
}

}  // namespace
}  // namespace tivaro
