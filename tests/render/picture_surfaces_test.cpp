// Where a picture is drawn from: the full pixels for the file outputs and wherever the image
// shows every pixel, a smaller copy kept with the picture where it does not, which looks as the
// full picture drawn there would.

#include <gtest/gtest.h>

#include <cairo-pdf.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/document.h"
#include "core/geometry.h"
#include "render/cairo_holders.h"
#include "render/picture_surfaces.h"
#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

// Soft light and shade with detail at a few scales, as a photograph has.
PictureRef photograph(int w, int h, PictureSource source = {})
{
    PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double u = static_cast<double>(x) / w;
            const double v = static_cast<double>(y) / h;
            const auto r = static_cast<unsigned>(127.5 + 127.0 * std::sin(7.0 * u + 3.0 * v));
            const auto g = static_cast<unsigned>(127.5 + 127.0 * std::cos(5.0 * v - 2.0 * u));
            const auto b = static_cast<unsigned>(127.5 + 120.0 * std::sin(40.0 * u) * std::cos(30.0 * v));
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return make_picture(w, h, std::move(pixels), std::move(source));
}

// The width of the surface a picture is drawn from into an image, at the given scale.
int drawn_from_width(const DecodedPicture& picture, double scale, double angle = 0.0)
{
    SurfaceHolder image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
    ContextHolder cr(cairo_create(image.get()));
    cairo_rotate(cr.get(), angle);
    cairo_scale(cr.get(), scale, scale);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    return cairo_image_surface_get_width(picture_surface_for(cr.get(), picture, identity).surface);
}

TEST(PictureSurfaces, AnImageShowingEveryPixelDrawsTheFullPictureAndASmallerOneACopyOfItsSize)
{
    const PictureRef picture = photograph(1000, 600);
    const struct {
        double scale;
        double angle;
        int width;
    } cases[] = {
        {1.0, 0.0, 1000}, {3.0, 0.0, 1000}, {1.0, 0.7, 1000}, {0.71, 0.0, 1000}, {0.7, 0.0, 708},
        {0.5, 0.0, 500},  {0.3, 0.0, 354},  {0.25, 1.2, 250}, {0.1, 0.0, 125},   {0.0001, 0.0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawn_from_width(*picture, c.scale, c.angle), c.width) << c.scale << " turned " << c.angle;
    }
}

TEST(PictureSurfaces, FileOutputsDrawTheFullPictureWithTheFileAttached)
{
    const std::string bytes = "\xFF\xD8 the file's own bytes";
    const PictureRef picture = photograph(400, 300, PictureSource{PictureEncoding::Jpeg, bytes, "identity", {}});
    SurfaceHolder pdf(cairo_pdf_surface_create_for_stream(
        [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr, 100, 100));
    ContextHolder cr(cairo_create(pdf.get()));
    cairo_scale(cr.get(), 0.05, 0.05);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    const PictureSurface drawn = picture_surface_for(cr.get(), *picture, identity);
    ASSERT_NE(drawn.surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(drawn.surface), 400);
    EXPECT_EQ(drawn.scale_x, 1.0);
    const unsigned char* data = nullptr;
    unsigned long length = 0;
    cairo_surface_get_mime_data(drawn.surface, CAIRO_MIME_TYPE_JPEG, &data, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), length), bytes);
    cairo_surface_get_mime_data(drawn.surface, CAIRO_MIME_TYPE_UNIQUE_ID, &data, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), length), "identity");
    cairo_destroy(cr.release());
    cairo_surface_finish(pdf.get());
}

class SmallPicture : public test::BarePageTest {};

TEST_F(SmallPicture, LooksAsTheFullPictureDrawnInItsPlace)
{
    const PictureRef picture = photograph(1600, 1000);
    ObjectRecord& r = add_object("bild");
    r.x = 100.5f;
    r.y = 120.0f;
    r.extent_x = 200.0f;
    r.extent_y = 125.0f;
    r.angle = 12.0f;
    r.fill_pixels = picture;
    r.fill_pixels_w = 1600.0f;
    r.fill_pixels_h = 1000.0f;
    r.fill_kind = 4;
    r.fill_repeat = 1;
    r.stroke_kind = 0;
    render();
    save_page_png("small-picture-from-its-copy");

    // The full picture drawn straight from its pixels into a page of its own (tiled, as a picture
    // object's fill is), as it was drawn before there were copies.
    SurfaceHolder full(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture->pixels().data())), CAIRO_FORMAT_ARGB32,
        1600, 1000, 1600 * 4));
    SurfaceHolder page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842));
    ContextHolder cr(cairo_create(page.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_translate(cr.get(), rotated_corner_x(200.0f, 125.0f, 100.5f, 120.0f, 12.0f),
                    rotated_corner_y(200.0f, 125.0f, 100.5f, 120.0f, 12.0f));
    cairo_rotate(cr.get(), 12.0 * DegToRad);
    cairo_scale(cr.get(), 200.0 / 1600.0, 125.0 / 1000.0);
    cairo_rectangle(cr.get(), 0, 0, 1600, 1000);
    cairo_set_source_surface(cr.get(), full.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_REPEAT);
    cairo_fill(cr.get());
    cairo_surface_flush(page.get());

    long total = 0;
    int worst = 0;
    int compared = 0;
    for (int y = 120; y < 290; ++y) {
        for (int x = 80; x < 320; ++x) {
            const test::Rgba a = page_pixel(x, y);
            const test::Rgba b = test::pixel_at(page.get(), x, y);
            for (const int d : {a.r - b.r, a.g - b.g, a.b - b.b}) {
                total += std::abs(d);
                worst = std::max(worst, std::abs(d));
                ++compared;
            }
        }
    }
    EXPECT_LT(static_cast<double>(total) / compared, 0.5) << "on average within half a step";
    EXPECT_LE(worst, 8) << "no pixel far off";
}

}  // namespace
}  // namespace tivaro
