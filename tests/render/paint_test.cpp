/*
 * Checks how the renderer paints fills and outlines: linear and radial gradients, flat colour with
 * opacity, both colour encodings, picture fills tiled or stretched, and the line paints. Each test
 * builds objects through the PageTest helpers, calls render, then samples page pixels and compares
 * them with expected colours. Loops that draw several pages call reset_document first so each page
 * starts empty. Some tests also save the page as a PNG.
 */
#include <gtest/gtest.h>

#include "core/colour.h"
#include "render/paint.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::Blue;
using test::Green;
using test::near;
using test::OpaqueBlack;
using test::OpaqueWhite;
using test::page_pixel;
using test::Red;
using test::render;
using test::Rgba;

// A 10 x 10 picture: left half red, right half blue.
PixelBuffer half_red_half_blue()
{
    PixelBuffer pixels(100);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Columns 0 to 4 get the first value, which the tests read as red, and columns 5 to 9
            // the second, read as blue; the top byte is alpha, so both are opaque.
            pixels[static_cast<std::size_t>(y * 10 + x)] = x < 5 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    return pixels;
}

class Paint : public test::PageTest {
protected:
    // A box without outline, filled by kind from red (colour 1) to blue (colour 2).
    ObjectRecord& gradient_box(float x, float y, float w, float h, int kind, int angle = 0)
    {
        auto& r = add_rectangle(x, y, w, h);
        r.fill_kind = kind;
        r.gradient_rgb1 = test::colour(255, 0, 0);
        r.gradient_rgb2 = test::colour(0, 0, 255);
        r.gradient_angle = angle;
        r.stroke_kind = 0;
        return r;
    }

    // A 100 x 50 box at (100, 100) filled with the half red, half blue picture, without outline.
    void picture_box(int fill_repeat)
    {
        // fill_kind 4 is the picture fill: fill_repeat 1 tiles the picture and 0 stretches it over
        // the box. render is called here, so tests can sample pixels straight away.
        auto& r = add_rectangle(100, 100, 100, 50);
        r.fill_kind = 4;
        r.fill_repeat = fill_repeat;
        r.fill_pixels = make_picture(10, 10, half_red_half_blue());
        r.fill_pixels_w = r.fill_pixels_h = 10;
        r.stroke_kind = 0;
        render();
    }
};

TEST_F(Paint, LinearGradientUnmixedOverTheOuterTenthsBlendedBetween)
{
    // The box spans x 100 to 200, so its outer tenths are 100 to 110 (pure red) and 190 to 200
    // (pure blue); x 149 falls near the middle of the blend.
    gradient_box(100, 100, 100, 50, 2);
    render();
    save_page_png("linear_gradient");
    EXPECT_EQ(page_pixel(101, 125), Red);
    EXPECT_EQ(page_pixel(108, 125), Red);
    EXPECT_EQ(page_pixel(191, 125), Blue);
    EXPECT_EQ(page_pixel(198, 125), Blue);
    EXPECT_TRUE(near(page_pixel(149, 125), Rgba{130, 0, 125, 255}, 4)) << "halfway blend";
}

TEST_F(Paint, LinearGradientTurnedBy90RunsFromBottomToTop)
{
    // At 90 degrees colour 1 sits at the bottom edge (y near 200) and colour 2 at the top (y near
    // 100).
    gradient_box(100, 100, 100, 100, 2, 90);
    render();
    EXPECT_EQ(page_pixel(150, 197), Red);
    EXPECT_EQ(page_pixel(150, 102), Blue);
}

TEST_F(Paint, NeighbouringGradientAnglesDiffer)
{
    gradient_box(100, 100, 100, 100, 2, 30);
    // The second box is 200 points to the right, so (390, 190) is the same spot in it as (190,
    // 190) is in the first.
    gradient_box(300, 100, 100, 100, 2, 31);
    render();
    // Near a corner, where one degree moves the blend furthest.
    EXPECT_NE(page_pixel(190, 190), page_pixel(390, 190));
}

TEST_F(Paint, RadialGradientFromCentreToRim)
{
    gradient_box(100, 100, 100, 100, 3);
    render();
    save_page_png("radial_gradient");
    // The centre is (150, 150) and the rim radius is 50, so red holds to 5 points out, blue starts
    // at 45, and x 175 lies halfway between.
    EXPECT_EQ(page_pixel(150, 150), Red);
    EXPECT_EQ(page_pixel(153, 150), Red) << "within 5 points of the centre";
    EXPECT_EQ(page_pixel(196, 150), Blue) << "from 45 points outwards";
    EXPECT_EQ(page_pixel(102, 102), Blue) << "the corners beyond the rim";
    EXPECT_TRUE(near(page_pixel(175, 150), Rgba{130, 0, 125, 255}, 8));
}

TEST_F(Paint, SingleColourWithOpacity)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    test::fill_with(r, 255, 0, 0);
    r.fill_alpha = 128;
    render();
    // Alpha 128 over the white page: red stays 255, while green and blue become 255 * 127 / 255,
    // which is about 127.
    EXPECT_TRUE(near(page_pixel(125, 125), Rgba{255, 127, 127, 255}, 1));
}

TEST_F(Paint, GradientStopOpacities)
{
    auto& r = gradient_box(100, 100, 100, 50, 2);
    r.stop1_alpha = 0;
    render();
    EXPECT_EQ(page_pixel(103, 125), OpaqueWhite) << "colour 1 fully transparent";
    EXPECT_EQ(page_pixel(197, 125), Blue);
}

// Both colour encodings, and their top bytes alone, draw the same.
TEST_F(Paint, BothColourEncodingsDrawTheSameIntensity)
{
    struct Case {
        std::uint32_t component;
        int drawn;
    };
    // Each component is drawn as its top byte: 0x80808080 gives 128, 0x0F000000 gives 15, and
    // 0x00FFFFFF gives 0 even though its lower bytes are set.
    const Case cases[] = {
        {0xFFFFFFFFu, 255}, {0xFF000000u, 255}, {0x0F0F0F0Fu, 15},
        {0x0F000000u, 15},  {0x80808080u, 128}, {0x00FFFFFFu, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour_to_byte(c.component), c.drawn);
        reset_document();
        auto& r = add_rectangle(100, 100, 50, 50);
        r.fill_kind = 1;
        r.fill_rgb = {c.component, 0, c.component};
        render();
        EXPECT_EQ(page_pixel(125, 125), (Rgba{c.drawn, 0, c.drawn, 255})) << std::hex << c.component;
    }
}

TEST_F(Paint, PictureFillTiledFromTheBoxCentre)
{
    picture_box(1);
    save_page_png("picture_tiled");
    // The box centre is (150, 125) and tiles are 10 wide, so a tile's red half runs 150 to 154,
    // and the tile before it is red from 140 to 144. The left edge at 100 is five tiles back, so
    // it also starts red.
    EXPECT_EQ(page_pixel(150, 125), Red) << "a tile's corner at the centre";
    EXPECT_EQ(page_pixel(155, 125), Blue);
    EXPECT_EQ(page_pixel(145, 125), Blue);
    EXPECT_EQ(page_pixel(141, 125), Red);
    EXPECT_EQ(page_pixel(100, 105), Red) << "a cut tile at the left edge";
    EXPECT_EQ(page_pixel(202, 125), OpaqueWhite);
}

TEST_F(Paint, PictureFillStretchedOverTheBox)
{
    // The 10 x 10 picture stretched over 100 x 50 puts red at x 100 to 150 and blue at x 150 to
    // 200, on every row.
    picture_box(0);
    save_page_png("picture_stretched");
    EXPECT_EQ(page_pixel(105, 105), Red);
    EXPECT_EQ(page_pixel(140, 145), Red);
    EXPECT_EQ(page_pixel(160, 105), Blue);
    EXPECT_EQ(page_pixel(190, 140), Blue);
}

TEST_F(Paint, PictureFillWithoutPictureIsOpaqueBlack)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    r.fill_kind = 4;
    render();
    EXPECT_EQ(page_pixel(125, 125), OpaqueBlack);
}

TEST_F(Paint, InvisibleOrUnknownLinePaintLeavesNoPathBehind)
{
    // Kind 0 means no outline and kind 7 is an unknown kind. With either, the rectangle's path
    // must be cleared, or the circle's red fill would also fill the rectangle at (125, 125).
    for (int kind : {0, 7}) {
        reset_document();
        auto& first = add_rectangle(100, 100, 50, 50);
        first.stroke_kind = kind;
        first.line_width = 6;
        auto& next = add_circle(300, 100, 50);
        test::fill_with(next, 255, 0, 0);
        render();
        EXPECT_EQ(page_pixel(100, 125), OpaqueWhite) << "no outline, kind " << kind;
        EXPECT_EQ(page_pixel(125, 125), OpaqueWhite)
            << "the next object's fill did not take over the path, kind " << kind;
        EXPECT_EQ(page_pixel(325, 125), Red);
    }
}

TEST_F(Paint, LinePaintTwoStrokesWithWhatTheFillLeft)
{
    auto& coloured = add_rectangle(100, 100, 50, 50);
    test::fill_with(coloured, 0, 255, 0);
    // Kind 2 strokes in the fill colour. The 6-point line is centred on the edge at x 100, so x 98
    // falls within it.
    coloured.stroke_kind = 2;
    coloured.line_width = 6;
    auto& unfilled = add_rectangle(300, 100, 50, 50);
    // Kind 3 on a shape with no fill strokes in the default black.
    unfilled.stroke_kind = 3;
    unfilled.line_width = 6;
    render();
    EXPECT_EQ(page_pixel(98, 125), Green) << "outline in the fill colour";
    EXPECT_EQ(page_pixel(298, 125), OpaqueBlack) << "no fill: the default black";
}

TEST_F(Paint, LinePictureTiles)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    r.stroke_kind = 4;
    r.line_width = 6;
    // A 4 x 4 all-red picture tiled along the outline; the box's inside stays white because it has
    // no fill.
    r.line_pixels = make_picture(4, 4, PixelBuffer(16, 0xFFFF0000u));
    r.line_pixels_w = r.line_pixels_h = 4;
    render();
    EXPECT_EQ(page_pixel(98, 125), Red);
    EXPECT_EQ(page_pixel(125, 125), OpaqueWhite);
}

TEST_F(Paint, OutlineOpacity)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    r.line_width = 6;
    r.line_rgb = test::colour(0, 0, 255);
    // line_alpha 0 makes the blue outline fully transparent, so the pixel on the edge stays white.
    r.line_alpha = 0;
    render();
    EXPECT_EQ(page_pixel(98, 125), OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
