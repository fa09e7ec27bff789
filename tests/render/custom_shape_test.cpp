#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::near;
using test::OpaqueWhite;
using test::page_pixel;

using test::Red;

class CustomShape : public test::BarePageTest {
protected:
    // A red shape without a visible outline, so that its pixels are its outline's inside.
    ObjectRecord& add_shape(int kind, float x, float y, float w, float h)
    {
        ObjectRecord& r = add_object("customshape");
        r.shape_kind = kind;
        r.x = x;
        r.y = y;
        r.width = w;
        r.height = h;
        r.extent_y = -1.0f;
        r.fill_kind = 1;
        r.fill_rgb = test::colour(255, 0, 0);
        r.stroke_kind = 0;
        return r;
    }
};

struct Probe {
    int x, y;
};

struct KindCase {
    int kind;
    const char* name;
    Probe inside;
    Probe outside;
};

class CustomShapeKinds : public CustomShape, public testing::WithParamInterface<KindCase> {};

// Each kind of 100 x 100 at (100, 100): one point its outline covers, one it leaves out.
TEST_P(CustomShapeKinds, FillsItsOutlineOnly)
{
    const KindCase& c = GetParam();
    add_shape(c.kind, 100, 100, 100, 100);
    render();
    EXPECT_EQ(page_pixel(c.inside.x, c.inside.y), Red) << c.name;
    EXPECT_EQ(page_pixel(c.outside.x, c.outside.y), OpaqueWhite) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CustomShapeKinds,
    testing::Values(
        KindCase{0, "star4", {150, 150}, {110, 110}}, KindCase{1, "star5", {150, 150}, {110, 110}},
        KindCase{2, "six-pointed star", {150, 150}, {110, 110}}, KindCase{3, "star8", {150, 150}, {110, 110}},
        KindCase{4, "pentagon", {150, 150}, {110, 110}}, KindCase{5, "hexagon", {150, 150}, {110, 110}},
        KindCase{6, "octagon", {150, 150}, {103, 103}}, KindCase{7, "right triangle", {110, 190}, {190, 110}},
        KindCase{8, "isosceles triangle", {150, 180}, {110, 110}}, KindCase{9, "cross", {150, 150}, {110, 110}},
        KindCase{10, "callout", {110, 110}, {190, 220}}, KindCase{11, "left arrow", {150, 150}, {190, 110}},
        KindCase{12, "up arrow", {150, 150}, {110, 190}}, KindCase{13, "left-right arrow", {150, 150}, {150, 110}},
        KindCase{14, "heart", {150, 160}, {150, 105}}),
    [](const testing::TestParamInfo<KindCase>& param) { return "kind" + std::to_string(param.param.kind); });

TEST_F(CustomShape, StarPointsAboveItsBoxFromAWidthSquare)
{
    // 100 x 40: a star of outer radius 50 centred 50 right of and 20 below (x, y), so its top
    // point lies 30 above the top edge.
    add_shape(1, 100, 200, 100, 40);
    render();
    EXPECT_EQ(page_pixel(149, 180), Red);          // in the top point, 20 above the box
    EXPECT_EQ(page_pixel(150, 167), OpaqueWhite);  // above its tip
    EXPECT_EQ(page_pixel(150, 220), Red);          // centre
    EXPECT_EQ(page_pixel(150, 268), OpaqueWhite);  // the star has no point straight down
}

TEST_F(CustomShape, CalloutTailEndsOneBoxHeightBelowTheBox)
{
    // 90 x 60: tip at (x + 11.25, y + 120).
    add_shape(10, 100, 100, 90, 60);
    render();
    EXPECT_EQ(page_pixel(112, 210), Red);
    EXPECT_EQ(page_pixel(112, 212), Red);
    EXPECT_EQ(page_pixel(111, 222), OpaqueWhite);
    EXPECT_EQ(page_pixel(140, 200), OpaqueWhite);  // the tail is narrow
}

TEST_F(CustomShape, HeartAtScaleTwo)
{
    // 100 x 100 at scale 2 centred (200, 200): lobes of radius 50 about (150, 150) and
    // (250, 150), the tip at (200, 300).
    ObjectRecord& r = add_shape(14, 100, 100, 100, 100);
    r.scale = 2.0f;
    render();
    for (const Probe p : {Probe{150, 150}, Probe{250, 150}, Probe{150, 102}, Probe{250, 102}, Probe{103, 150},
                          Probe{296, 150}, Probe{199, 294}}) {
        EXPECT_EQ(page_pixel(p.x, p.y), Red) << p.x << ", " << p.y;
    }
    for (const Probe p : {Probe{150, 97}, Probe{200, 120}, Probe{199, 304}, Probe{110, 110}}) {
        EXPECT_EQ(page_pixel(p.x, p.y), OpaqueWhite) << p.x << ", " << p.y;
    }
}

TEST_F(CustomShape, OutlineIsStrokedAroundTheClosedShape)
{
    ObjectRecord& r = add_shape(7, 100, 100, 100, 100);  // right triangle
    r.fill_kind = 0;
    r.stroke_kind = 1;
    r.line_width = 4;
    render();
    EXPECT_EQ(page_pixel(120, 170), OpaqueWhite);                    // inside, unfilled
    EXPECT_EQ(page_pixel(100, 150), test::OpaqueBlack);              // left edge
    EXPECT_EQ(page_pixel(150, 199), test::OpaqueBlack);              // bottom edge
    EXPECT_TRUE(near(page_pixel(125, 125), test::OpaqueBlack, 60));  // the closing hypotenuse
}

TEST_F(CustomShape, WorkingExtentsFollowTheSize)
{
    ObjectRecord& r = add_shape(3, 10, 10, 120, 70);
    render();
    EXPECT_EQ(r.extent_x, 120.0f);
    EXPECT_EQ(r.extent_y, 70.0f);
}

TEST_F(CustomShape, UnknownKindDrawsNoOutlineButTheRestOfThePage)
{
    add_shape(15, 100, 100, 100, 100);
    add_shape(-1, 100, 100, 100, 100);
    add_shape(4, 300, 100, 100, 100);
    render();
    EXPECT_EQ(page_pixel(150, 150), OpaqueWhite);
    EXPECT_EQ(page_pixel(350, 150), Red);
}

TEST_F(CustomShape, ShapesWithoutSizeOrNumbersLeaveThePageDrawable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    add_shape(1, 100, 100, 0, 0);
    add_shape(14, 100, 100, 0, 100);
    add_shape(9, nan, 100, 100, 100);
    add_shape(5, 100, 100, nan, nan);
    ObjectRecord& r = add_shape(0, 100, 100, 100, 100);
    r.scale = nan;
    add_shape(4, 300, 100, 100, 100);
    render();
    EXPECT_EQ(page_pixel(350, 150), Red);
    EXPECT_EQ(page_pixel(150, 150), OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
