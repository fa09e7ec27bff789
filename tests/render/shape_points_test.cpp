/*
 * Tests star_points and shape_points, which write polygon corners into a caller's ShapePointTable
 * from entry 1 on and return 0, along with star_point_count and shape_point_count, which give how
 * many entries a mode or kind fills. Local wrappers bind one file-level table, and
 * fill_with_sentinel preloads it so any entry a generator leaves untouched stays recognisable.
 * Parameterised suites check that each star mode's corners lie on their outer or notch circle, and
 * that each box kind puts two probe corners where expected with the entry after its last one
 * untouched. Unknown modes and kinds must write nothing and count zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/shape_points.h"

namespace tivaro {
namespace {

// Lies far outside any coordinate these tests produce, so an unwritten entry cannot pass for a
// written one.
constexpr float Sentinel = -999.0f;

// The table these tests have the generators write into and read back.
ShapePointTable ShapePoints{};

// These wrappers shadow the library names inside the anonymous namespace, so the tests call them
// without passing the table each time.
int star_points(int mode, float x, float y, float size)
{
    return tivaro::star_points(ShapePoints, mode, x, y, size);
}

int shape_points(int kind, float x, float y, float w, float h)
{
    return tivaro::shape_points(ShapePoints, kind, x, y, w, h);
}

// The table is global and keeps its values across tests, so a test that checks untouched entries
// must call this before generating.
void fill_with_sentinel()
{
    for (ShapePoint& p : ShapePoints) {
        p = {Sentinel, Sentinel};
    }
}

float distance(const ShapePoint& p, float cx, float cy)
{
    return std::hypot(p.x - cx, p.y - cy);
}

// Size 100 at (0, 0) gives centre (50, 50) and outer radius 50. Entry 1 sits 18 degrees above the
// right: 50 + 50 cos 18 = 97.55 and 50 - 50 sin 18 = 34.55. Entry 3, two steps of 36 further on,
// is straight up, and entry 2 is a notch at radius 50 / 3.
TEST(StarPoints, FivePointedStarEntries)
{
    fill_with_sentinel();
    EXPECT_EQ(star_points(5, 0, 0, 100), 0);
    EXPECT_NEAR(ShapePoints[1].x, 97.55f, 0.01f);
    EXPECT_NEAR(ShapePoints[1].y, 34.55f, 0.01f);
    EXPECT_NEAR(ShapePoints[3].x, 50.0f, 1e-4f);  // the top point, straight up
    EXPECT_NEAR(ShapePoints[3].y, 0.0f, 1e-4f);
    EXPECT_NEAR(distance(ShapePoints[2], 50, 50), 50.0f / 3.0f, 1e-3f);
    EXPECT_EQ(ShapePoints[0].x, Sentinel);  // entry 0 is never written
    EXPECT_EQ(ShapePoints[11].x, Sentinel);
}

struct StarCase {
    int mode;
    int points;
    // The notch radius is the outer radius divided by this.
    float inner_divisor;  // 0: no notches
};

class StarModes : public testing::TestWithParam<StarCase> {};

TEST_P(StarModes, CornersLieOnTheirCirclesAndLaterEntriesStay)
{
    const StarCase& c = GetParam();
    fill_with_sentinel();
    // A size of 80 at (10, 20) gives centre (50, 60) and outer radius 40; mode 8 then puts its
    // notches at 40 / 1.4, about 28.57.
    star_points(c.mode, 10, 20, 80);
    EXPECT_EQ(star_point_count(c.mode), c.points);
    for (int i = 1; i <= c.points; ++i) {
        // Stars alternate outer points and notches, starting with an outer point.
        const bool inner = c.inner_divisor != 0.0f && i % 2 == 0;
        const float radius = inner ? 40.0f / c.inner_divisor : 40.0f;
        EXPECT_NEAR(distance(ShapePoints[i], 50, 60), radius, 1e-3f) << "entry " << i;
    }
    // Every entry past the count up to the table's end must keep the sentinel.
    for (int i = c.points + 1; i < ShapePointEntries; ++i) {
        EXPECT_EQ(ShapePoints[i].x, Sentinel) << "entry " << i;
        EXPECT_EQ(ShapePoints[i].y, Sentinel) << "entry " << i;
    }
}

// Modes 4, 5, 6 and 8 are stars with 8, 10, 12 and 16 entries, and modes 1, 2 and 3 plain polygons
// of 5, 6 and 8 corners; mode 7 falls between them and counts as unknown.
INSTANTIATE_TEST_SUITE_P(Modes, StarModes,
                         testing::Values(StarCase{4, 8, 4.0f}, StarCase{5, 10, 3.0f}, StarCase{6, 12, 2.0f},
                                         StarCase{8, 16, 1.4f}, StarCase{1, 5, 0.0f}, StarCase{2, 6, 0.0f},
                                         StarCase{3, 8, 0.0f}));

TEST(StarPoints, PolygonsHaveFlatTopsWhereTheyShould)
{
    star_points(2, 0, 0, 100);  // hexagon: entries 3 and 4 (150 and 210 degrees) form the top
    EXPECT_NEAR(ShapePoints[3].y, ShapePoints[4].y, 1e-4f);
    EXPECT_LT(ShapePoints[3].y, 10.0f);
    star_points(3, 0, 0, 100);  // octagon: flat top (entries 4, 5) and left side (entries 6, 7)
    EXPECT_NEAR(ShapePoints[4].y, ShapePoints[5].y, 1e-4f);
    EXPECT_NEAR(ShapePoints[6].x, ShapePoints[7].x, 1e-4f);
    star_points(4, 0, 0, 100);  // four points: right, up, left, down
    // The outer points of mode 4 touch the box edges at 0 and 100; entries 2, 4 and 6 between them
    // are notches.
    EXPECT_NEAR(ShapePoints[1].x, 100.0f, 1e-3f);
    EXPECT_NEAR(ShapePoints[3].y, 0.0f, 1e-3f);
    EXPECT_NEAR(ShapePoints[5].x, 0.0f, 1e-3f);
    EXPECT_NEAR(ShapePoints[7].y, 100.0f, 1e-3f);
}

TEST(ShapePointsTable, UnknownModesAndKindsWriteNothing)
{
    // Zero and 7 lie between or just outside the known modes, and -1 and 9 beyond them; each must
    // return 0 and leave entry 1 untouched.
    for (int mode : {7, 0, -1, 9}) {
        fill_with_sentinel();
        EXPECT_EQ(star_points(mode, 0, 0, 100), 0);
        EXPECT_EQ(ShapePoints[1].x, Sentinel) << "mode " << mode;
        EXPECT_EQ(star_point_count(mode), 0);
    }
    for (int kind : {8, 0, -3, 100}) {
        fill_with_sentinel();
        EXPECT_EQ(shape_points(kind, 0, 0, 100, 100), 0);
        EXPECT_EQ(ShapePoints[1].x, Sentinel) << "kind " << kind;
        EXPECT_EQ(shape_point_count(kind), 0);
    }
}

// One table entry a box kind must write, with its expected coordinates.
struct BoxPoint {
    int entry;
    float x, y;
};

struct BoxCase {
    int kind;
    int points;
    BoxPoint probe1, probe2;
};

class BoxShapes : public testing::TestWithParam<BoxCase> {};

// Box at (10, 20), 120 x 80: quarters are 30 and 20.
TEST_P(BoxShapes, OutlinePoints)
{
    const BoxCase& c = GetParam();
    fill_with_sentinel();
    // This box has its right edge at 130, its bottom at 100 and its centre at (70, 60).
    shape_points(c.kind, 10, 20, 120, 80);
    EXPECT_EQ(shape_point_count(c.kind), c.points);
    for (const BoxPoint& p : {c.probe1, c.probe2}) {
        EXPECT_NEAR(ShapePoints[p.entry].x, p.x, 1e-4f) << "entry " << p.entry;
        EXPECT_NEAR(ShapePoints[p.entry].y, p.y, 1e-4f) << "entry " << p.entry;
    }
    // Only the entry right after the last corner is checked, which catches a kind writing one
    // point too many.
    EXPECT_EQ(ShapePoints[c.points + 1].x, Sentinel);
}

// The cross's inner corner (40, 40) is the box corner moved in by one quarter each way, 10 + 30
// and 20 + 20; the callout's tail tip (25, 180) lies a full box height below the bottom edge; the
// arrows' tips sit at mid-height 60 on the left or right edge, or at mid-width 70 on the top.
INSTANTIATE_TEST_SUITE_P(Kinds, BoxShapes,
                         testing::Values(BoxCase{1, 3, {1, 10, 20}, {3, 130, 100}},    // right triangle
                                         BoxCase{2, 3, {1, 70, 20}, {2, 10, 100}},     // isosceles triangle
                                         BoxCase{3, 12, {2, 40, 40}, {8, 100, 80}},    // cross: inner corners
                                         BoxCase{4, 7, {3, 30, 100}, {4, 25, 180}},    // callout: tail and its tip
                                         BoxCase{5, 7, {2, 10, 60}, {5, 130, 80}},     // left arrow
                                         BoxCase{6, 7, {1, 70, 20}, {4, 40, 100}},     // up arrow
                                         BoxCase{7, 10, {2, 10, 60}, {7, 130, 60}}));  // left-right arrow

}  // namespace
}  // namespace tivaro
