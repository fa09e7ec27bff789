/*
 * Builds one page showing every basic kind of object, draws it once, saves it as a picture and
 * then checks two objects whose outlines can be worked out by hand. SetUp adds eight objects, each
 * filled, dashed, marked, turned, sheared or mirrored in its own way, and renders the page before
 * any test runs. The single test only reads pixels from that finished page: a square turned 45
 * degrees and a rectangle sheared along x.
 */
#include <gtest/gtest.h>

#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::Blue;
using test::colour;
using test::OpaqueWhite;
using test::page_pixel;

// One page of every basic kind with gradients, dashes, markers, rotation, shear and mirroring,
// saved for a person to look at (build/test-output/basic_shapes_page.png).
class DemoPage : public test::PageTest {
protected:
    void SetUp() override
    {
        // The harness's own set-up runs first, so the objects below are added to a document it has
        // already made ready.
        test::PageTest::SetUp();
        auto& rounded = add_rectangle(50, 50, 200, 120);
        rounded.corner_radius = 20;
        rounded.line_width = 3;
        rounded.fill_kind = 3;
        rounded.gradient_rgb1 = colour(255, 255, 0);
        rounded.gradient_rgb2 = colour(220, 0, 0);

        auto& circle = add_circle(320, 40, 150);
        circle.fill_kind = 2;
        circle.gradient_angle = 45;
        circle.gradient_rgb1 = colour(0, 60, 200);
        circle.gradient_rgb2 = colour(230, 240, 255);
        circle.line_width = 4;
        circle.dash_style = 3;

        auto& ellipse = add_ellipse(50, 240, 220, 120);
        ellipse.angle = 30;
        ellipse.fill_kind = 1;
        ellipse.fill_rgb = colour(0, 160, 60);
        ellipse.fill_alpha = 180;
        ellipse.line_width = 2;
        ellipse.dash_style = 6;

        auto& arrow = add_line(320, 280, 200, 80);
        arrow.line_width = 3;
        arrow.line_rgb = colour(200, 0, 0);
        arrow.start_marker = 3;
        arrow.end_marker = 5;

        auto& sheared = add_rectangle(80, 450, 150, 100);
        sheared.shear_x = 0.4f;
        sheared.fill_kind = 2;
        sheared.gradient_angle = 90;
        sheared.gradient_rgb1 = colour(120, 0, 160);
        sheared.gradient_rgb2 = colour(255, 200, 255);
        sheared.stroke_kind = 2;
        sheared.line_width = 5;

        auto& mirrored = add_ellipse(350, 440, 160, 90);
        mirrored.mirror_h = 1;
        mirrored.shear_y = 0.3f;
        mirrored.fill_kind = 3;
        mirrored.gradient_rgb1 = colour(255, 255, 255);
        mirrored.gradient_rgb2 = colour(255, 120, 0);
        mirrored.line_width = 2;

        auto& turned = add_rectangle(100, 650, 100, 100);
        turned.angle = 45;
        turned.fill_kind = 1;
        turned.fill_rgb = colour(0, 0, 255);
        turned.stroke_kind = 0;

        auto& dashed = add_line(300, 700, 220, -60);
        dashed.line_width = 2;
        dashed.dash_style = 2;
        dashed.start_marker = 1;
        dashed.end_marker = 2;

        // The page is rendered once here, so each test starts from finished pixels.
        render();
    }
};

TEST_F(DemoPage, RendersEveryKindAndSavesThePicture)
{
    // The picture is written before any check, so it exists for a person to look at whatever the
    // checks find.
    save_page_png("basic_shapes_page");
    // Turned by 45 degrees: the diamond leaves the box's corners white and reaches above it.
    EXPECT_EQ(page_pixel(150, 700), Blue);
    // The square's centre is (150, 700) and its half-diagonal is about 70.7 once turned. Here |dx|
    // + |dy| = 47 + 47 = 94, which is past the diamond's edge, so this box corner stays white. At
    // (150, 634), 66 above the centre, the point is still inside.
    EXPECT_EQ(page_pixel(103, 653), OpaqueWhite);
    EXPECT_EQ(page_pixel(150, 634), Blue);
    // Sheared along x by 0.4: the top edge moves 20 points left, the bottom edge 20 right.
    EXPECT_NE(page_pixel(66, 456), OpaqueWhite);
    // Shearing about the centre row y = 500 shifts each row by 0.4 × (y − 500). At y = 456 that is
    // −17.6, so the top spans about 62.4 to 212.4: 66 is inside and 224 is outside. At y = 544 it
    // is +17.6, so the bottom spans 97.6 to 247.6: 244 is inside and 86 is outside. EXPECT_NE
    // allows for the stroke's colour.
    EXPECT_EQ(page_pixel(224, 456), OpaqueWhite);
    EXPECT_NE(page_pixel(244, 544), OpaqueWhite);
    EXPECT_EQ(page_pixel(86, 544), OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
