#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "io/odg_geometry.h"

namespace tivaro {
namespace {

TEST(EnhancedGeometryFormulas, WorkedOutAsLibreOfficeWritesThem)
{
    EnhancedGeometry geometry;
    geometry.modifiers = {3600, 5400};
    geometry.equations = {{"f0", "45"},
                          {"f1", "$0 *sin(?f0 *(pi/180))"},
                          {"f2", "?f1 *3163/7636"},
                          {"f3", "left+?f2 "},
                          {"loop", "?loop +1"}};
    const struct {
        const char* formula;
        double value;
    } cases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"-$1 /2", -2700},
        {"?f1 ", 3600 * std::sin(3.14159265358979 / 4)},
        {"?f3 ", 3600 * std::sin(3.14159265358979 / 4) * 3163 / 7636},
        {"right-$0 ", 18000},
        {"bottom/2", 10800},
        {"logwidth", 2540},  // 72 points
        {"min(3,max(1,2))", 2},
        {"if(-1,3,4)", 4},
        {"abs(-5)+sqrt(16)+atan2(0,1)", 9},
        // what cannot be worked out is 0, and nothing runs away
        {"1/0", 0},
        {"?nowhere", 0},
        {"?loop ", 64},
        {"1e30*1e30", 1e9},
        {"$99", 0},
        {"foo(", 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(evaluate_formula(geometry, c.formula, 72.0f, 36.0f), c.value, 1e-6 * (1 + std::fabs(c.value)))
            << c.formula;
    }
}

TEST(EnhancedGeometryOutlines, StraightStepsAsTheyStand)
{
    EnhancedGeometry geometry;
    geometry.modifiers = {5400};
    geometry.equations = {{"f0", "$0 "}, {"f1", "21600-$0 "}};
    geometry.path = "M ?f0 0 L ?f1 0 21600 10800 ?f1 21600 ?f0 21600 0 10800 Z N M 0 0 L 1 1 N";
    const EnhancedOutline outline = enhanced_outline(geometry, 100, 50, 10.0f);
    EXPECT_FALSE(outline.curved);
    ASSERT_EQ(outline.pieces.size(), 2u);
    EXPECT_TRUE(outline.pieces[0].outline.closed);
    EXPECT_FALSE(outline.pieces[1].outline.closed);
    ASSERT_EQ(outline.pieces[0].outline.points.size(), 6u);
    EXPECT_FLOAT_EQ(outline.pieces[0].outline.points[1].x, 16200.0f);
    EXPECT_FLOAT_EQ(outline.pieces[0].outline.points[2].y, 10800.0f);
}

// The farthest and nearest distance of the outline's points from (cx, cy), each axis scaled by
// its radius: 1 for points on the ellipse.
std::pair<double, double> reach(const OutlinePiece& piece, double cx, double cy, double rx, double ry)
{
    double low = 1e9;
    double high = 0.0;
    for (const OutlinePoint& p : piece.points) {
        const double r = std::hypot((p.x - cx) / rx, (p.y - cy) / ry);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    return {low, high};
}

// How far (x, y) lies from the piece's steps.
double distance_to(const OutlinePiece& piece, double x, double y)
{
    double nearest = 1e9;
    for (std::size_t k = 0; k + 1 < piece.points.size(); ++k) {
        const OutlinePoint& a = piece.points[k];
        const OutlinePoint& b = piece.points[k + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length = dx * dx + dy * dy;
        const double t = length > 0.0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
    }
    return nearest;
}

// Curves and arcs as LibreOffice draws them (its PDF of each path: which quarter an arc fills).
TEST(EnhancedGeometryOutlines, CurvesAndArcsRunWhereLibreOfficeDrawsThem)
{
    const struct {
        const char* path;
        // a point of the piece's middle stretch, halfway round: where the arc bulges
        float x;
        float y;
    } cases[] = {
        // U and T: anticlockwise on the page from the right: 0 to 90 is the top right quarter
        {"U 10800 10800 10800 10800 0 90 Z N", 10800 + 7637, 10800 - 7637},
        {"M 10800 10800 T 10800 10800 10800 10800 0 90 Z N", 10800 + 7637, 10800 - 7637},
        // A anticlockwise from the left to the right: the bottom half; W clockwise: the top one
        {"M 0 10800 A 0 0 21600 21600 0 10800 21600 10800 Z N", 10800, 21600},
        {"M 0 10800 W 0 0 21600 21600 0 10800 21600 10800 Z N", 10800, 0},
        // B from the right to the top anticlockwise: the top right quarter; V clockwise: the rest
        {"B 0 0 21600 21600 21600 10800 10800 0 Z N", 10800 + 7637, 10800 - 7637},
        {"V 0 0 21600 21600 21600 10800 10800 0 Z N", 10800 - 7637, 10800 + 7637},
        // G from the right, 90 degrees clockwise on the page: the bottom right quarter
        {"M 21600 10800 G 10800 10800 0 90 Z N", 10800 + 7637, 10800 + 7637},
        // X leaves level, Y upright: the terminator's left end bulges to the left
        {"M 3470 21600 X 0 10800 3470 0 Z N", 3470 - 3470 * 0.7071f, 10800 - 10800 * 0.7071f},
    };
    for (const auto& c : cases) {
        EnhancedGeometry geometry;
        geometry.path = c.path;
        const EnhancedOutline outline = enhanced_outline(geometry, 100, 100, 5.0f);
        ASSERT_EQ(outline.pieces.size(), 1u) << c.path;
        EXPECT_TRUE(outline.curved) << c.path;
        const OutlinePiece& piece = outline.pieces[0].outline;
        EXPECT_TRUE(piece.closed) << c.path;
        EXPECT_LT(distance_to(piece, c.x, c.y), 30.0) << c.path;
    }
    // a whole circle: every step within the tolerance of it, round the whole of it
    EnhancedGeometry circle;
    circle.path = "U 10800 10800 10800 10800 0 360 Z N";
    const OutlinePiece round = enhanced_outline(circle, 100, 100, 20.0f).pieces.at(0).outline;
    const auto [low, high] = reach(round, 10800, 10800, 10800, 10800);
    EXPECT_GT(low, 1.0 - 20.0 / 10800 - 1e-4);
    EXPECT_LT(high, 1.0 + 1e-4);
    EXPECT_GT(round.points.size(), 40u);
}

TEST(EnhancedGeometryOutlines, SetsOfSubPathsKeepTheirPaintAndHoles)
{
    EnhancedGeometry geometry;
    // a ring (two circles in one set), a line without fill, a band without stroke
    geometry.path = "U 10800 10800 10800 10800 0 360 U 10800 10800 5400 5400 0 360 N "
                    "M 0 0 F L 21600 21600 N S M 0 0 L 100 0 100 100 Z N";
    const EnhancedOutline outline = enhanced_outline(geometry, 100, 100, 10.0f);
    ASSERT_EQ(outline.pieces.size(), 4u);
    EXPECT_FALSE(outline.pieces[0].hole);
    EXPECT_TRUE(outline.pieces[1].hole);
    EXPECT_FALSE(outline.pieces[2].filled);
    EXPECT_TRUE(outline.pieces[2].stroked);
    EXPECT_TRUE(outline.pieces[3].filled);
    EXPECT_FALSE(outline.pieces[3].stroked);
}

TEST(EnhancedGeometryOutlines, BrokenPathsStopWhereTheyBreak)
{
    const struct {
        const char* path;
        std::size_t pieces;
    } cases[] = {
        {"", 0},
        {"M 0 0 L 10 10 C 1 2", 1},    // a curve without all its points ends the path
        {"5 5 M 0 0 L 1 1", 1},        // numbers before any command are passed over
        {"M 0 0 L 1 1 Z 7 L 2 2", 2},  // a number after a close is passed over
        {"U 1 1 0 0 0 360", 1},        // an ellipse of no size
        {"M 0 0 A 5 5 5 5 0 0 9 9", 1},
    };
    for (const auto& c : cases) {
        EnhancedGeometry geometry;
        geometry.path = c.path;
        const EnhancedOutline outline = enhanced_outline(geometry, 100, 100, 0.0f);
        EXPECT_EQ(outline.pieces.size(), c.pieces) << c.path;
        for (const EnhancedPiece& piece : outline.pieces) {
            for (const OutlinePoint& p : piece.outline.points) {
                EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.path;
            }
        }
    }
}

}  // namespace
}  // namespace tivaro
