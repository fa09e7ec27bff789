#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/sys/picture.h"
#include "render/page_image.h"
#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using test::OpaqueBlack;
using test::OpaqueWhite;
using test::page_pixel;
using test::Rgba;

using test::Blue;
using test::Green;
using test::Red;
using test::Yellow;

// A picture whose four quarters are red (top left), green (top right), blue (bottom left)
// and yellow (bottom right), so that its place and its turn can be told from the page.
PixelBuffer quartered_picture(int w, int h)
{
    PixelBuffer pixels(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2;
            const bool bottom = y >= h / 2;
            std::uint32_t argb = !bottom ? (!right ? 0xFFFF0000u : 0xFF00FF00u) : (!right ? 0xFF0000FFu : 0xFFFFFF00u);
            pixels[static_cast<std::size_t>(y * w + x)] = argb;
        }
    }
    return pixels;
}

class Picture : public test::BarePageTest {
protected:
    // A picture object as the picture loader leaves it: pixel buffer and size, the picture
    // fill, tiled, shown ex x ey points at (x, y), no outline.
    ObjectRecord& add_picture(const char* word, float x, float y, float ex, float ey, int pw, int ph)
    {
        ObjectRecord& r = add_object(word);
        r.x = x;
        r.y = y;
        r.extent_x = ex;
        r.extent_y = ey;
        r.fill_pixels = make_picture(pw, ph, quartered_picture(pw, ph));
        r.fill_pixels_w = static_cast<float>(pw);
        r.fill_pixels_h = static_cast<float>(ph);
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.stroke_kind = 0;
        return r;
    }

    struct Expectation {
        int x, y;
        Rgba colour;
    };

    void expect_pixels(std::initializer_list<Expectation> expected)
    {
        for (const Expectation& e : expected) {
            EXPECT_EQ(page_pixel(e.x, e.y), e.colour) << "at " << e.x << ", " << e.y;
        }
    }
};

TEST_F(Picture, ShownAtItsBoxTimesScale)
{
    // 200 x 100 pixels shown 100 x 50 at scale 2 from (10, 20): it covers (10, 20) to (210, 120).
    ObjectRecord& r = add_picture("bild", 10, 20, 100, 50, 200, 100);
    r.scale = 2.0f;
    render();
    expect_pixels({{10, 20, Red},
                   {109, 69, Red},
                   {110, 20, Green},
                   {209, 69, Green},
                   {10, 70, Blue},
                   {209, 119, Yellow},
                   {9, 50, OpaqueWhite},
                   {210, 50, OpaqueWhite},
                   {100, 19, OpaqueWhite},
                   {100, 120, OpaqueWhite}});
    EXPECT_EQ(r.width, 200.0f);
    EXPECT_EQ(r.height, 100.0f);
}

TEST_F(Picture, TurnedAboutItsCentre)
{
    // The same at 90 degrees covers x 60 to 160 and y -30 to 170, its first pixel row running
    // down the right edge at x 160.
    ObjectRecord& r = add_picture("bild", 10, 20, 100, 50, 200, 100);
    r.scale = 2.0f;
    r.angle = 90.0f;
    render();
    expect_pixels({{159, 0, Red},
                   {111, 68, Red},
                   {159, 71, Green},
                   {111, 169, Green},
                   {60, 0, Blue},
                   {60, 169, Yellow},
                   {108, 150, Yellow},
                   {160, 50, OpaqueWhite},
                   {59, 50, OpaqueWhite},
                   {100, 170, OpaqueWhite}});
}

TEST_F(Picture, SvgAndBildDrawTheSamePixels)
{
    auto draw = [this](const char* word) {
        reset_document();
        ed.HideRuler = true;
        ObjectRecord& r = add_picture(word, 30, 40, 80, 60, 40, 30);
        r.angle = 30.0f;
        r.shear_x = 0.3f;
        r.mirror_v = 1;
        r.stroke_kind = 1;
        r.line_width = 3;
        render();
        cairo_surface_t* page = page_image.surface.get();
        cairo_surface_flush(page);
        const int stride = cairo_image_surface_get_stride(page);
        const int height = cairo_image_surface_get_height(page);
        const unsigned char* data = cairo_image_surface_get_data(page);
        return std::vector<unsigned char>(data, data + stride * height);
    };
    const auto bild = draw("bild");
    const auto svg = draw("SVG");
    EXPECT_TRUE(bild == svg);
    EXPECT_NE(std::count(bild.begin(), bild.end(), 0), 0);  // something was drawn
}

TEST_F(Picture, OutlineWidthScalesWithThePicture)
{
    // Shown at twice its pixel size, a line width of 2 makes a 4 point outline, whether the
    // picture is tiled or stretched.
    for (const int repeat : {1, 0}) {
        SCOPED_TRACE(repeat);
        reset_document();
        ed.HideRuler = true;
        ObjectRecord& r = add_picture("bild", 100, 100, 10, 10, 10, 10);
        r.scale = 2.0f;
        r.fill_repeat = repeat;
        r.stroke_kind = 1;
        r.line_width = 2;
        render();
        expect_pixels({{98, 104, OpaqueBlack},
                       {101, 104, OpaqueBlack},
                       {97, 104, OpaqueWhite},
                       {102, 104, Red},
                       {104, 98, OpaqueBlack},
                       {104, 97, OpaqueWhite}});
    }
}

TEST_F(Picture, MirroredLeftRightLiesLeftOfItsCorner)
{
    ObjectRecord& r = add_picture("bild", 100, 100, 50, 50, 50, 50);
    r.mirror_h = 1;
    render();
    // The left edge is shared; the picture's left quarter now runs from it leftwards.
    expect_pixels({{99, 101, Red},
                   {76, 124, Red},
                   {50, 101, Green},
                   {99, 149, Blue},
                   {100, 120, OpaqueWhite},
                   {49, 120, OpaqueWhite},
                   {125, 125, OpaqueWhite}});
}

TEST_F(Picture, StretchedPictureShowsWholeInItsBox)
{
    // Not tiled: the one picture is stretched over its box, which here matches the tiled one.
    ObjectRecord& r = add_picture("bild", 10, 20, 100, 50, 200, 100);
    r.scale = 2.0f;
    r.fill_repeat = 0;
    r.angle = 90.0f;
    render();
    expect_pixels(
        {{159, 0, Red}, {159, 71, Green}, {60, 0, Blue}, {60, 169, Yellow}, {108, 150, Yellow}, {59, 50, OpaqueWhite}});
}

TEST_F(Picture, TiledWhenShownLargerThanItsBoxOfPixels)
{
    // The tiled fill repeats the picture over the rectangle in pixel units: a box of 40 x 20
    // points of a 20 x 10 picture shows the picture once, at double size.
    add_picture("bild", 200, 200, 40, 20, 20, 10);
    render();
    expect_pixels({{201, 201, Red},
                   {217, 201, Red},
                   {223, 201, Green},
                   {238, 218, Yellow},
                   {240, 210, OpaqueWhite},
                   {220, 220, OpaqueWhite}});
}

TEST_F(Picture, PictureWithoutPixelsIsFilledBlack)
{
    ObjectRecord& r = add_picture("bild", 100, 100, 50, 50, 10, 10);
    r.fill_pixels = nullptr;
    render();
    EXPECT_EQ(page_pixel(125, 125), OpaqueBlack);
}

TEST_F(Picture, DegeneratePicturesAreSkippedAndThePageGoesOn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float ex, ey, pw, ph, scale;
    };
    const Case cases[] = {
        {50, 50, 0, 10, 1},                             // never loaded: no pixel width
        {50, 50, 10, 0, 1},   {50, 50, 0.5f, 0.5f, 1},  // below one pixel
        {0, 0, 10, 10, 1},                              // a box of no size
        {0, 50, 10, 10, 1},   {50, 50, 10, 10, 0},      // scale 0
        {nan, 50, 10, 10, 1}, {50, 50, nan, 10, 1},    {50, 50, 10, 10, nan},
    };
    for (const Case& c : cases) {
        ObjectRecord& r = add_picture("bild", 100, 100, c.ex, c.ey, 10, 10);
        r.fill_pixels_w = c.pw;
        r.fill_pixels_h = c.ph;
        r.scale = c.scale;
        r.stroke_kind = 1;
    }
    add_picture("SVG", 300, 300, 20, 20, 10, 10);
    render();
    EXPECT_EQ(page_pixel(125, 125), OpaqueWhite);
    EXPECT_EQ(page_pixel(305, 305), Red);
}

TEST_F(Picture, PixelSizesBelowOneGiveWorkingSizesOfTenPointsOverScale)
{
    ObjectRecord& r = add_picture("bild", 100, 100, 50, 50, 10, 10);
    r.fill_pixels_w = 0.0f;
    r.fill_pixels_h = 0.5f;
    r.scale = 2.0f;
    render();
    EXPECT_EQ(r.width, 5.0f);
    EXPECT_EQ(r.height, 5.0f);
}

// The longest side the picture reader takes draws across its whole length, shown at any size:
// cairo's images go to 32767 pixels, but those near it are drawn blank once scaled.
TEST_F(Picture, TheLongestSideTakenDrawsAtEverySize)
{
    constexpr int Across = 64;
    for (const float length : {148.75f, 1000.0f, 20000.0f, 40000.0f}) {
        for (const bool tall : {false, true}) {
            SCOPED_TRACE(std::to_string(length) + (tall ? " tall" : " wide"));
            renew_document(doc);
            // Shown 200 points across, whatever its length.
            if (tall) {
                add_picture("bild", 10, 10, 200, length, Across, MaxPictureSide);
            } else {
                add_picture("bild", 10, 10, length, 200, MaxPictureSide, Across);
            }
            render();
            // Along the picture, within the page: its first half red, its second green (wide) or
            // blue (tall), in the top (or left) half across it.
            const float shown = std::min(length, 560.0f);
            for (const float along : {0.05f, 0.45f, 0.55f, 0.95f}) {
                const float at = 10 + shown * along;
                const bool first_half = at < 10 + length / 2;
                const Rgba expected = first_half ? Red : (tall ? Blue : Green);
                const Rgba seen = tall ? page_pixel(60, static_cast<int>(at)) : page_pixel(static_cast<int>(at), 60);
                EXPECT_EQ(seen, expected) << "at " << along << " of what the page shows";
            }
        }
    }
}

}  // namespace
}  // namespace tivaro
