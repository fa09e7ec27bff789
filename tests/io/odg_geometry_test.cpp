#include <gtest/gtest.h>

#include <cmath>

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

TEST(EnhancedGeometryOutlines, StraightStepsOnly)
{
    EnhancedGeometry geometry;
    geometry.modifiers = {5400};
    geometry.equations = {{"f0", "$0 "}, {"f1", "21600-$0 "}};
    std::vector<OutlinePiece> pieces;
    geometry.path = "M ?f0 0 L ?f1 0 21600 10800 ?f1 21600 ?f0 21600 0 10800 Z N M 0 0 L 1 1 N";
    ASSERT_TRUE(straight_outline(geometry, 100, 50, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0].closed);
    EXPECT_FALSE(pieces[1].closed);
    ASSERT_EQ(pieces[0].points.size(), 6u);
    EXPECT_FLOAT_EQ(pieces[0].points[1].x, 16200.0f);
    EXPECT_FLOAT_EQ(pieces[0].points[2].y, 10800.0f);

    const char* curved[] = {"M 0 0 C 1 2 3 4 5 6 Z", "U 10800 10800 10800 10800 0 360 Z N", "M 0 0 X 5 5 Z",
                            "M 0 0 Q 1 1 2 0 Z", ""};
    for (const char* path : curved) {
        geometry.path = path;
        EXPECT_FALSE(straight_outline(geometry, 100, 50, pieces)) << path;
    }
}

}  // namespace
}  // namespace tivaro
