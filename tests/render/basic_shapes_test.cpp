/*
 * Pixel tests of the basic shapes and of line markers, plus two direct checks of the geometry
 * helpers ellipse_path and line_angle. Each PageTest case adds objects to the page, sets their
 * fields and calls render. It then compares chosen pixels from page_pixel against exact colours or
 * the dark test, and several cases save the page as a PNG by name. WorkingSizesWrittenBack checks
 * the width, height and extent_y that drawing stores back into each record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/line_marker.h"
#include "render/shape_paths.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueBlack;
using test::OpaqueWhite;
using test::page_pixel;
using test::Red;
using test::render;
using test::Rgba;

// Treats a pixel as ink when all three channels are below 100. This tolerates anti-aliased stroke
// pixels that an exact colour match would reject.
bool dark(const Rgba& p)
{
    return p.r < 100 && p.g < 100 && p.b < 100;
}

class BasicShapes : public test::PageTest {};

TEST_F(BasicShapes, RectangleCornerRadiusIsNeverScaled)
{
    auto& sharp = add_rectangle(100, 100, 100, 100);
    test::fill_with(sharp, 0, 0, 0);
    auto& round = add_rectangle(300, 100, 50, 50);
    // Scale 2 doubles the 50-point box to 100 points, while the radius stays 20, as the pixel at
    // (307, 107) shows.
    round.scale = 2.0f;
    round.corner_radius = 20;
    test::fill_with(round, 0, 0, 0);
    render();
    save_page_png("rectangle_corners");
    EXPECT_EQ(page_pixel(101, 101), OpaqueBlack) << "corner radius 0 gives a sharp corner";
    EXPECT_EQ(page_pixel(302, 102), OpaqueWhite) << "outside the rounded corner";
    // 7 points in from the corner: inside an arc of radius 20, outside one of radius 40.
    EXPECT_EQ(page_pixel(307, 107), OpaqueBlack);
    // The pixel at (399, 150) is inside only if the box runs from 300 to 400.
    EXPECT_EQ(page_pixel(399, 150), OpaqueBlack) << "the box is scaled to 100 x 100";
    // The stored box keeps its unscaled 50 points; the scale is applied only when drawing.
    EXPECT_EQ(round.width, 50.0f);
    EXPECT_EQ(round.height, 50.0f);
}

TEST_F(BasicShapes, RectanglePathWithOverlappingArcsStaysDrawable)
{
    auto& r = add_rectangle(100, 100, 10, 10);
    // A radius of 10 on a 10-point box makes the corner arcs overlap. The black rectangle added
    // after it must still show, so the page carries on past this path.
    r.corner_radius = 10;
    test::fill_with(r, 255, 0, 0);
    auto& after = add_rectangle(200, 200, 10, 10);
    test::fill_with(after, 0, 0, 0);
    render();
    EXPECT_EQ(page_pixel(205, 205), OpaqueBlack);
}

TEST_F(BasicShapes, CircleRadiusFromExtentXCentreFromBothExtents)
{
    auto& c = add_circle(100, 100, 100);
    // With extent_x 100 and extent_y 50 the radius is 100 / 2 = 50, and the centre is (100 + 50,
    // 100 + 25).
    c.extent_y = 50;
    test::fill_with(c, 255, 0, 0);
    // The outline is off, so the edge pixels checked below belong to the fill alone.
    c.stroke_kind = 0;
    render();
    // Centre (150, 125), radius 50.
    EXPECT_EQ(page_pixel(150, 125), Red);
    // On each side, pixels 2 to 3 points inside the radius are red and those 3 points beyond it
    // are white.
    EXPECT_EQ(page_pixel(150, 77), Red);
    EXPECT_EQ(page_pixel(150, 172), Red);
    EXPECT_EQ(page_pixel(150, 73), OpaqueWhite);
    EXPECT_EQ(page_pixel(150, 176), OpaqueWhite);
    EXPECT_EQ(page_pixel(197, 125), Red);
    EXPECT_EQ(page_pixel(202, 125), OpaqueWhite);
}

TEST_F(BasicShapes, DashedCircleShowsTheDashesOfBothLaps)
{
    // Radius 50: one lap is 314.16 points, 15.7 periods of the 10-on 10-off pattern, so the
    // second lap puts its dashes 14.16 points further on than the first.
    auto& c = add_circle(100, 100, 100);
    c.line_width = 3;
    // Style 4 is the 10-on, 10-off pattern used in the lap arithmetic above.
    c.dash_style = 4;
    render();
    save_page_png("dashed_circle");
    const auto at_arc = [this](double s) {
        // An arc length s on radius 50 is the angle s / 50 radians, counted from the rightmost
        // point with y pointing down.
        const double angle = s / 50.0;
        return page_pixel(static_cast<int>(std::floor(150.0 + 50.0 * std::cos(angle))),
                          static_cast<int>(std::floor(150.0 + 50.0 * std::sin(angle))));
    };
    EXPECT_TRUE(dark(at_arc(5.0))) << "first lap's dash";
    // At 12.9 the first lap is in its gap (10 to 20 of the period). The second lap is at 12.9 +
    // 14.16 = 27.06, which is 7.06 into a period and so inside a dash. At 17.9 the second lap is
    // at 12.06, in a gap as well.
    EXPECT_TRUE(dark(at_arc(12.9))) << "a gap of the first lap covered by the second";
    EXPECT_EQ(at_arc(17.9), OpaqueWhite) << "a gap of both laps";
}

TEST_F(BasicShapes, EllipseControlPointsAtHalfTheHalfAxes)
{
    // A 1 × 1 surface is enough, because only the path cairo builds is read and nothing is drawn.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    // A box of 100 by 60 gives half axes of 50 and 30, centred on the origin. Each control point
    // lies half a half axis (25 or 15) from an axis end.
    ellipse_path(cr, 100.0f, 60.0f, 1.0f);
    cairo_path_t* path = cairo_copy_path(cr);
    ASSERT_EQ(path->status, CAIRO_STATUS_SUCCESS);
    std::vector<std::vector<double>> curves;
    // Each element's header length counts the header and its points, so stepping by it visits
    // every element. A curve's three points are d[1] to d[3].
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        if (d->header.type == CAIRO_PATH_CURVE_TO) {
            curves.push_back({d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y, d[3].point.x, d[3].point.y});
        }
    }
    // Four curves, one per quarter. They start at the left end (-50, 0) and run through the top,
    // the right end and the bottom.
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[0], (std::vector<double>{-50, -15, -25, -30, 0, -30}));
    EXPECT_EQ(curves[1], (std::vector<double>{25, -30, 50, -15, 50, 0}));
    EXPECT_EQ(curves[2], (std::vector<double>{50, 15, 25, 30, 0, 30}));
    EXPECT_EQ(curves[3], (std::vector<double>{-25, 30, -50, 15, -50, 0}));
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST_F(BasicShapes, EllipseFillsItsBox)
{
    auto& e = add_ellipse(100, 100, 100, 60);
    test::fill_with(e, 255, 0, 0);
    e.stroke_kind = 0;
    render();
    // The box is 100 × 60 at (100, 100), so the centre is (150, 130). The pixel at x 102 is just
    // inside the left end, and the one at 98 is just outside.
    EXPECT_EQ(page_pixel(150, 130), Red);
    EXPECT_EQ(page_pixel(102, 130), Red);
    EXPECT_EQ(page_pixel(150, 102), Red);
    EXPECT_EQ(page_pixel(98, 130), OpaqueWhite);
    // (104, 104) lies inside the box's corner but outside the ellipse.
    EXPECT_EQ(page_pixel(104, 104), OpaqueWhite);
}

// The working sizes each kind writes back on every draw.
struct WriteBack {
    const char* word;
    float extent_x, extent_y, scale;
    // The values expected after render, beside the extents and scale set before it.
    float width, height, extent_y_after;
};

TEST_F(BasicShapes, WorkingSizesWrittenBack)
{
    // Read as set and expected: a rechteck with extent_x 0.5 at scale 2 comes back 5 wide, while
    // one of 80 at scale 1 stays 80. A kreis keeps extent_y 0.5 but gets height 5. An elipse's
    // extent_y of 0.5 is stored back as 1. A line running left by 30 gets width and height 20.
    const WriteBack cases[] = {
        {"rechteck", 80, 40, 1, 80, 40, 40}, {"rechteck", 0.5f, 40, 2, 5, 40, 40}, {"kreis", 0.5f, 0.5f, 2, 5, 5, 0.5f},
        {"elipse", 60, 0.5f, 2, 60, 5, 1},   {"line", -30, 0, 1, 20, 20, 0},       {"line", 30, -40, 4, 30, 5, -40},
    };
    for (const WriteBack& c : cases) {
        // Each case starts from an empty document, so only its own object is drawn.
        reset_document();
        auto& r = add_object(c.word);
        r.x = 100;
        r.y = 100;
        r.extent_x = c.extent_x;
        r.extent_y = c.extent_y;
        r.scale = c.scale;
        // 999 marks both fields, so a value that render leaves unwritten fails the comparison.
        r.width = r.height = 999;
        render();
        EXPECT_EQ(r.width, c.width) << c.word << " " << c.extent_x;
        EXPECT_EQ(r.height, c.height) << c.word << " " << c.extent_y;
        EXPECT_EQ(r.extent_y, c.extent_y_after) << c.word;
    }
}

TEST(LineAngle, AllFourQuadrantsAndTheAxes)
{
    struct Case {
        float dx, dy, degrees;
    };
    // Angles are in degrees from 0 to 360, with y pointing down, so (0, 5) is 90. A zero, tiny or
    // NaN difference gives 0.
    const Case cases[] = {
        {5, 0, 0},    {0, 5, 90}, {-30, 0, 180},  {0, -5, 270},          {3, 3, 45}, {-3, 3, 135}, {-3, -3, 225},
        {3, -3, 315}, {0, 0, 0},  {1e-30f, 0, 0}, {std::nanf(""), 1, 0},
    };
    for (const Case& c : cases) {
        // Every case starts at (10, 10), so each expected angle depends on dx and dy alone.
        const float a = line_angle(10.0f, 10.0f, 10.0f + c.dx, 10.0f + c.dy);
        EXPECT_NEAR(a, c.degrees, 1e-3) << c.dx << ", " << c.dy;
    }
}

class LineMarkers : public test::PageTest {
protected:
    // A horizontal line from (100, 100.5) to (200, 100.5), centred on a pixel row.
    ObjectRecord& line(int start, int end, int width = 2)
    {
        // Extents of 100 and 0 make the line run 100 points to the right from its start.
        auto& l = add_line(100, 100.5f, 100, 0);
        l.start_marker = start;
        l.end_marker = end;
        l.line_width = width;
        return l;
    }
};

TEST_F(LineMarkers, ArrowTipsReachThreePointsBeyondTheEndsAtWidthTwo)
{
    line(3, 3);
    render();
    save_page_png("line_arrows");
    // The tips lie at x 97 and 203. Pixels 98 and 201 fall within the heads; pixels 96 and 203
    // begin at or past the tips.
    EXPECT_TRUE(dark(page_pixel(98, 100)));
    EXPECT_EQ(page_pixel(96, 100), OpaqueWhite);
    EXPECT_TRUE(dark(page_pixel(201, 100)));
    EXPECT_EQ(page_pixel(203, 100), OpaqueWhite);
    // The arrowheads are 6 points wide across the line.
    EXPECT_TRUE(dark(page_pixel(101, 98)));
    EXPECT_EQ(page_pixel(101, 96), OpaqueWhite);
}

TEST_F(LineMarkers, DimensionBarIsSixteenPointsLong)
{
    line(0, 4);
    render();
    // Sixteen points is eight either side of y 100.5, reaching 92.5 and 108.5. So rows 93 and 107
    // are ink, and rows 91 and 110 are white.
    EXPECT_TRUE(dark(page_pixel(200, 93)));
    EXPECT_TRUE(dark(page_pixel(200, 107)));
    EXPECT_EQ(page_pixel(200, 91), OpaqueWhite);
    EXPECT_EQ(page_pixel(200, 110), OpaqueWhite);
}

TEST_F(LineMarkers, DimensionBarsWithArrowReachTheSameSideAtBothEnds)
{
    line(5, 5);
    render();
    save_page_png("line_dimension_arrows");
    // Bars 3 lw beyond each end, at the arrow tips, reaching 6 lw to the side clockwise of the
    // line's direction (below, as the line runs right) and 2 lw to the other.
    for (int bar_x : {94, 205}) {
        // With lw 2, the bar reaches 12 points below y 100.5, to 112.5, and 4 points above, to
        // 96.5. So rows 111 and 97 are ink, and rows 114 and 95 are white.
        EXPECT_TRUE(dark(page_pixel(bar_x, 111))) << bar_x;
        EXPECT_EQ(page_pixel(bar_x, 114), OpaqueWhite) << bar_x;
        EXPECT_TRUE(dark(page_pixel(bar_x, 97))) << bar_x;
        EXPECT_EQ(page_pixel(bar_x, 95), OpaqueWhite) << bar_x;
    }
}

TEST_F(LineMarkers, MarkersShowOnAnInvisibleLineInTheLineColour)
{
    auto& l = line(2, 1);
    l.stroke_kind = 0;
    // Red differs from the default black ink, so an exact match shows that the markers take
    // line_rgb.
    l.line_rgb = test::colour(255, 0, 0);
    render();
    EXPECT_EQ(page_pixel(100, 100), Red) << "square at the start";
    EXPECT_EQ(page_pixel(200, 100), Red) << "disc at the end";
    EXPECT_EQ(page_pixel(150, 100), OpaqueWhite) << "the line itself is invisible";
}

TEST_F(LineMarkers, WidthZeroShowsNoMarkers)
{
    // The width-2 tests give marker sizes in multiples of the line width. At width 0 every pixel
    // along the row must stay white.
    line(1, 3, 0);
    render();
    for (int x = 90; x <= 210; ++x) {
        EXPECT_EQ(page_pixel(x, 100), OpaqueWhite) << x;
    }
}

TEST_F(LineMarkers, ZeroLengthLineStillShowsItsMarkersAndThePageGoesOn)
{
    // A line of zero extent has no direction. Its markers must still draw, and the rectangle added
    // after it shows that the rest of the page is still drawn.
    auto& l = add_line(100, 100, 0, 0);
    l.line_width = 4;
    l.start_marker = 2;
    l.end_marker = 5;
    auto& after = add_rectangle(300, 300, 20, 20);
    test::fill_with(after, 0, 0, 0);
    render();
    EXPECT_TRUE(dark(page_pixel(100, 100)));
    EXPECT_EQ(page_pixel(310, 310), OpaqueBlack);
}

}  // namespace
}  // namespace tivaro

namespace tivaro {
namespace {

TEST_F(BasicShapes, MirroredLineRunsTheOtherWayThroughItsBoxCentre)
{
    // From (100, 100) to (200, 200); mirrored left-right about the centre (150, 150) it runs
    // from (200, 100) to (100, 200).
    auto& l = add_line(100, 100, 100, 100);
    l.line_width = 4;
    // mirror_h flips the line about the centre of its box, moving the ink from the top-left to the
    // top-right. Clearing it and rendering again restores the original direction.
    l.mirror_h = 1;
    render();
    EXPECT_TRUE(dark(page_pixel(190, 110)));
    EXPECT_TRUE(dark(page_pixel(110, 190)));
    EXPECT_EQ(page_pixel(110, 110), OpaqueWhite);
    l.mirror_h = 0;
    render();
    EXPECT_TRUE(dark(page_pixel(110, 110)));
    EXPECT_EQ(page_pixel(190, 110), OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
