/*
 * Builds one page holding custom shape kinds 0 to 14, an open and a closed polyline made of
 * straight and smoothed vertices with markers, and a turned, mirrored, repeating gradient picture,
 * then renders it and saves it as a PNG. The checks are light: the file must exist and two sample
 * pixels must not be white.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text_field.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::page_pixel;

// A page of every custom shape, an open and a closed smoothed polyline with markers and a
// turned, mirrored picture, saved for a person to look at.
class ShapesPage : public test::PageTest {};

// Red climbs from left to right and green from top to bottom, while blue alternates 200 and 60 in
// 10-pixel checks so turning and mirroring can be seen; each pixel is packed opaque as 0xAARRGGBB.
// Both sides need at least 2 pixels, since the code divides by w - 1 and h - 1; for w = 60, x = 59
// gives 255 * 59 / 59 = 255.
PixelBuffer gradient_picture(int w, int h)
{
    PixelBuffer pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto r = static_cast<std::uint32_t>(255 * x / (w - 1));
            const auto g = static_cast<std::uint32_t>(255 * y / (h - 1));
            const std::uint32_t b = (x / 10 + y / 10) % 2 == 0 ? 200u : 60u;
            pixels[static_cast<std::size_t>(y * w + x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return pixels;
}

TEST_F(ShapesPage, EveryShapePolylineAndPicture)
{
    // Shapes go in four columns 135 apart and rows 140 apart; kind 6, for example, lands at column
    // 2, row 1, or (310, 180). Kinds 10, 11 and 13 get a 100 x 50 box at scale 0.8, and kind 12 a
    // 60 x 100 box.
    for (int kind = 0; kind < 15; ++kind) {
        ObjectRecord& r = add_object("customshape");
        r.shape_kind = kind;
        const bool wide = kind == 10 || kind == 11 || kind == 13;
        const bool tall = kind == 12;
        r.width = wide ? 100.0f : 60.0f;
        r.height = tall ? 100.0f : (wide ? 50.0f : 60.0f);
        r.scale = wide ? 0.8f : 1.0f;
        r.x = 40.0f + static_cast<float>(kind % 4) * 135.0f;
        const int row = kind / 4;
        r.y = 40.0f + static_cast<float>(row) * 140.0f;
        // Every third kind (2, 5, 8, 11, 14) takes fill kind 2, with the two gradient colours set;
        // the rest take fill kind 1.
        r.fill_kind = kind % 3 == 2 ? 2 : 1;
        r.fill_rgb = test::colour(40 + kind * 14, 120, 220 - kind * 12);
        r.gradient_rgb1 = test::colour(250, 200, 40);
        r.gradient_rgb2 = test::colour(200, 30, 90);
        r.line_width = 2;
        r.angle = kind == 6 ? 15.0f : 0.0f;
    }

    ObjectRecord& open = add_object("poly");
    set_text(open.path, "0L 0_,40C 60_,90L 0_,130C 60_,170L 10_,");
    open.x = 40;
    open.y = 600;
    open.width = 170;
    open.height = 60;
    open.line_width = 3;
    open.start_marker = 1;
    open.end_marker = 3;
    open.line_rgb = test::colour(20, 90, 160);

    ObjectRecord& closed = add_object("poly");
    set_text(closed.path, "0L 0-,60C 0_,80L 60_,40C 100_,0L 70_,");
    closed.x = 260;
    closed.y = 580;
    closed.width = 80;
    closed.height = 100;
    closed.line_width = 2;
    closed.start_marker = 2;
    closed.end_marker = 5;
    closed.fill_kind = 1;
    closed.fill_rgb = test::colour(250, 220, 120);

    ObjectRecord& picture = add_object("bild");
    picture.x = 560;
    picture.y = 620;
    picture.extent_x = 120;
    picture.extent_y = 80;
    // A 60 x 40 picture in a 120 x 80 box with repeat on, so it is tiled rather than stretched.
    picture.fill_pixels = make_picture(60, 40, gradient_picture(60, 40));
    picture.fill_pixels_w = 60;
    picture.fill_pixels_h = 40;
    picture.fill_kind = 4;
    picture.fill_repeat = 1;
    picture.angle = 20;
    picture.mirror_h = 1;
    picture.line_width = 1;

    render();
    const auto file = save_page_png("shapes_page");
    EXPECT_TRUE(std::filesystem::exists(file));
    // A star's centre is filled, the picture shows in its turned, mirrored place.
    EXPECT_NE(page_pixel(70, 70), test::OpaqueWhite);
    EXPECT_NE(page_pixel(500, 660), test::OpaqueWhite);
}

}  // namespace
}  // namespace tivaro
