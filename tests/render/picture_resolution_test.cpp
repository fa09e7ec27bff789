#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/page_image.h"
#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

const std::string Fixtures = TIVARO_RENDER_FIXTURES;

// Pixels with something of a photograph in them: smooth gradients, fine lines one pixel wide
// that any resampling would blur, and, with alpha, a transparent corner.
PixelBuffer photo_like(int w, int h, bool alpha)
{
    PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned r = static_cast<unsigned>(x * 255 / (w - 1));
            const unsigned g = static_cast<unsigned>(y * 255 / (h - 1));
            const unsigned b = ((x + 2 * y) % 7 == 0) ? 255u : static_cast<unsigned>((x * y) % 97);
            unsigned a = 255;
            if (alpha && x + y < (w + h) / 3) {
                a = static_cast<unsigned>(128 * (x + y) / ((w + h) / 3));
            }
            // Premultiplied, as the picture loader gives it.
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    }
    return pixels;
}

void set_fill_picture(ObjectRecord& r, int w, int h, bool alpha = false)
{
    r.fill_pixels = make_picture(w, h, photo_like(w, h, alpha));
    r.fill_pixels_w = static_cast<float>(w);
    r.fill_pixels_h = static_cast<float>(h);
}

void set_line_picture(ObjectRecord& r, int w, int h)
{
    r.line_pixels = make_picture(w, h, photo_like(w, h, false));
    r.line_pixels_w = static_cast<float>(w);
    r.line_pixels_h = static_cast<float>(h);
}

class PicturesAtTheirOwnResolution : public test::BarePageTest {
protected:
    ObjectRecord& picture(const char* word, float x, float y, int w, int h)
    {
        ObjectRecord& r = add_object(word);
        r.x = x;
        r.y = y;
        r.extent_x = static_cast<float>(w);
        r.extent_y = static_cast<float>(h);
        set_fill_picture(r, w, h);
        r.fill_kind = 4;
        r.fill_repeat = 1;
        r.stroke_kind = 0;
        return r;
    }

    // Every way a picture reaches the page at one pixel per point (or more): picture objects
    // plain, turned, mirrored, sheared, stretched, with outlines and scaled up; picture fills
    // tiled and stretched in shapes; a line picture; a picture with transparency over colour.
    void build_page()
    {
        doc.PageWidth = 420;
        doc.PageHeight = 320;
        picture("bild", 10, 10, 120, 80);
        ObjectRecord& turned = picture("bild", 150, 20, 100, 60);
        turned.angle = 30.0f;
        turned.stroke_kind = 1;
        turned.line_width = 2;
        ObjectRecord& mirrored = picture("bild", 330, 10, 70, 70);
        mirrored.mirror_h = 1;
        mirrored.shear_x = 0.3f;
        ObjectRecord& stretched = picture("SVG", 20, 110, 90, 50);
        stretched.fill_repeat = 0;
        ObjectRecord& larger = picture("bild", 120, 110, 30, 20);
        larger.scale = 2.0f;
        larger.angle = 10.0f;
        ObjectRecord& tiled = add_rectangle(230, 110, 150, 90);
        tiled.fill_kind = 4;
        tiled.fill_repeat = 1;
        tiled.angle = 15.0f;
        set_fill_picture(tiled, 40, 30);
        ObjectRecord& circle = add_circle(20, 180, 100);
        circle.fill_kind = 4;
        circle.fill_repeat = 0;
        set_fill_picture(circle, 90, 90);
        ObjectRecord& lined = add_rectangle(150, 230, 120, 70);
        lined.stroke_kind = 4;
        lined.line_width = 12;
        set_line_picture(lined, 16, 12);
        test::fill_with(add_rectangle(290, 230, 110, 70), 40, 160, 60);
        ObjectRecord& see_through = picture("bild", 300, 220, 90, 60);
        set_fill_picture(see_through, 90, 60, true);
    }
};

// Compares with the page as drawn before pictures were shared and drawn from their long-lived
// surfaces: pictures shown at their own resolution or larger are drawn from their full pixels,
// exactly as then.
TEST_F(PicturesAtTheirOwnResolution, PageIsPixelForPixelAsBefore)
{
    build_page();
    render();
    const auto drawn = save_page_png("pictures-at-own-resolution");
    cairo_surface_t* page = page_image.surface.get();
    if (std::getenv("TIVARO_WRITE_PICTURE_PIN") != nullptr) {
        cairo_surface_write_to_png(page, (Fixtures + "/pictures-at-own-resolution.png").c_str());
    }
    cairo_surface_t* before =
        cairo_image_surface_create_from_png((Fixtures + "/pictures-at-own-resolution.png").c_str());
    ASSERT_EQ(cairo_surface_status(before), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(before), cairo_image_surface_get_width(page));
    ASSERT_EQ(cairo_image_surface_get_height(before), cairo_image_surface_get_height(page));
    int differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(page); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(page); ++x) {
            if (!(test::pixel_at(page, x, y) == test::pixel_at(before, x, y))) {
                ++differing;
            }
        }
    }
    cairo_surface_destroy(before);
    EXPECT_EQ(differing, 0) << "see " << drawn;
}

}  // namespace
}  // namespace tivaro
