// Where a picture is drawn from: the full pixels for the file outputs and wherever the image
// shows every pixel, a smaller copy kept with the picture where it does not, which looks as the
// full picture drawn there would.

#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/geometry.h"
#include "render/cairo_holders.h"
#include "render/picture_surfaces.h"
#include "tests/render/bare_page.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

// Soft light and shade with detail at a few scales, as a photograph has, at (u, v) of the
// picture's width and height.
std::uint32_t photograph_pixel(double u, double v)
{
    const auto r = static_cast<unsigned>(127.5 + 127.0 * std::sin(7.0 * u + 3.0 * v));
    const auto g = static_cast<unsigned>(127.5 + 127.0 * std::cos(5.0 * v - 2.0 * u));
    const auto b = static_cast<unsigned>(127.5 + 120.0 * std::sin(40.0 * u) * std::cos(30.0 * v));
    return 0xFF000000u | r << 16 | g << 8 | b;
}

PixelBuffer photograph_pixels(int w, int h)
{
    PixelBuffer pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                photograph_pixel(static_cast<double>(x) / w, static_cast<double>(y) / h);
        }
    }
    return pixels;
}

PictureRef photograph(int w, int h, PictureSource source = {})
{
    return make_picture(w, h, photograph_pixels(w, h), std::move(source));
}

// The 1600 x 1000 photograph kept as a file would be: made anew at the smallest eighth of its
// size that gives the size a drawing asks for, as a JPEG decodes, and counting how often it is.
class PhotographFile final : public PixelDecoder {
public:
    explicit PhotographFile(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        ++decoded;
        int eighths = 1;
        while (eighths < 8 && (1600 * eighths / 8 < width || 1000 * eighths / 8 < height)) {
            ++eighths;
        }
        return ScaledPixels{200 * eighths, 125 * eighths, photograph_pixels(200 * eighths, 125 * eighths)};
    }
    std::optional<std::string> bytes() const override { return bytes_; }

    mutable int decoded = 0;

private:
    std::string bytes_;
};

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

// A picture drawn into a PDF file at a twentieth of its size: the surface it is drawn from.
class DrawnIntoPdf {
public:
    explicit DrawnIntoPdf(const DecodedPicture& picture)
        : pdf_(cairo_pdf_surface_create_for_stream(
              [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr, 100, 100)),
          cr_(cairo_create(pdf_.get()))
    {
        cairo_scale(cr_.get(), 0.05, 0.05);
        cairo_matrix_t identity;
        cairo_matrix_init_identity(&identity);
        drawn = picture_surface_for(cr_.get(), picture, identity);
    }
    ~DrawnIntoPdf()
    {
        cairo_destroy(cr_.release());
        cairo_surface_finish(pdf_.get());
    }
    DrawnIntoPdf(const DrawnIntoPdf&) = delete;
    DrawnIntoPdf& operator=(const DrawnIntoPdf&) = delete;

    // What the surface carries for cairo under the mime type.
    std::string attached(const char* mime) const
    {
        const unsigned char* data = nullptr;
        unsigned long length = 0;
        cairo_surface_get_mime_data(drawn.surface, mime, &data, &length);
        return std::string(reinterpret_cast<const char*>(data), length);
    }

private:
    SurfaceHolder pdf_;
    ContextHolder cr_;

public:
    PictureSurface drawn;
};

TEST(PictureSurfaces, FileOutputsDrawTheFullPictureWithTheFileAttached)
{
    const std::string bytes = "\xFF\xD8 the file's own bytes";
    const PictureRef picture = photograph(400, 300, PictureSource{PictureEncoding::Jpeg, bytes, "identity", {}, {}});
    const DrawnIntoPdf pdf(*picture);
    ASSERT_NE(pdf.drawn.surface, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(pdf.drawn.surface), 400);
    EXPECT_EQ(pdf.drawn.scale_x, 1.0);
    EXPECT_EQ(pdf.attached(CAIRO_MIME_TYPE_JPEG), bytes);
    EXPECT_EQ(pdf.attached(CAIRO_MIME_TYPE_UNIQUE_ID), "identity");
}

// A picture object of a 1600 x 1000 picture, `width` points wide, as the picture command makes
// one.
void add_photograph(test::PageHarness& page, PictureRef picture, float x, float y, float width, float angle)
{
    ObjectRecord& r = page.add_object("bild");
    r.x = x;
    r.y = y;
    r.extent_x = width;
    r.extent_y = width * 0.625f;
    r.angle = angle;
    r.fill_pixels = std::move(picture);
    r.fill_pixels_w = 1600.0f;
    r.fill_pixels_h = 1000.0f;
    r.fill_kind = 4;
    r.fill_repeat = 1;
    r.stroke_kind = 0;
}

class SmallPicture : public test::BarePageTest {};

TEST_F(SmallPicture, LooksAsTheFullPictureDrawnInItsPlace)
{
    const PictureRef picture = photograph(1600, 1000);
    add_photograph(*this, picture, 100.5f, 120.0f, 200.0f, 12.0f);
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

// A page of three photographs kept as their files, drawn with a budget of decoded copies of the
// given size.
class PhotographsOnDemand : public test::PageTest {
protected:
    void draw(std::size_t budget_bytes)
    {
        reset_document();
        budget = std::make_shared<DecodedBudget>(budget_bytes);
        files.clear();
        const struct {
            float x, y, width, angle;
        } placements[] = {{40, 40, 300, 0}, {200, 300, 180, 15}, {60, 560, 420, -4}, {420, 60, 40, 0}};
        for (const auto& p : placements) {
            auto file = std::make_shared<PhotographFile>();
            files.push_back(file);
            add_photograph(*this, make_picture(1600, 1000, file, budget), p.x, p.y, p.width, p.angle);
        }
        render();
    }

    std::vector<std::uint8_t> drawn() const { return page_image.pixels; }

    int decodes() const
    {
        int count = 0;
        for (const auto& file : files) {
            count += file->decoded;
        }
        return count;
    }

    std::shared_ptr<DecodedBudget> budget;
    std::vector<std::shared_ptr<PhotographFile>> files;
};

TEST_F(PhotographsOnDemand, APageDrawnAfterItsCopiesWereDroppedIsWhatItWas)
{
    draw(DecodedBudget::DefaultBytes);
    save_page_png("photographs-on-demand");
    const std::vector<std::uint8_t> first = drawn();
    EXPECT_EQ(decodes(), 4) << "one copy of each photograph, at the size drawn";
    const std::size_t held = budget->held_bytes();
    EXPECT_LT(held, std::size_t{4} * 1600 * 1000 * 4 / 4) << "no photograph decoded whole";
    EXPECT_NE(test::page_pixel(page_image, 190, 130), test::OpaqueWhite);
    EXPECT_NE(test::page_pixel(page_image, 440, 72), test::OpaqueWhite);

    render();
    EXPECT_EQ(decodes(), 4) << "drawn again from the copies held";
    EXPECT_EQ(budget->held_bytes(), held);
    budget->drop_all();
    EXPECT_EQ(budget->held_bytes(), 0u);
    render();
    EXPECT_EQ(decodes(), 8);
    EXPECT_EQ(drawn(), first);
}

TEST_F(PhotographsOnDemand, ABudgetSmallerThanThePageDrawsItAlike)
{
    draw(DecodedBudget::DefaultBytes);
    const std::vector<std::uint8_t> roomy = drawn();
    // Room for one copy at a time: each photograph drops the one drawn before it, and is made
    // again where the page needs it once more.
    draw(1);
    EXPECT_EQ(drawn(), roomy);
    EXPECT_GT(decodes(), 4);
    EXPECT_LE(budget->held_bytes(), std::size_t{1600 * 1000 * 4});
    render();
    EXPECT_EQ(drawn(), roomy);
}

TEST(PictureSurfaces, FileOutputsDrawAPhotographKeptAsItsFileFromItsBytes)
{
    const std::string bytes = "\xFF\xD8 the file's own bytes";
    auto budget = std::make_shared<DecodedBudget>();
    const PictureRef picture = make_picture(1600, 1000, std::make_shared<PhotographFile>(bytes), budget,
                                            PictureSource{PictureEncoding::Jpeg, {}, "identity", {}, {}});
    const DrawnIntoPdf pdf(*picture);
    ASSERT_NE(pdf.drawn.surface, nullptr);
    // An eighth of the pixels, enough for cairo to see the picture is opaque; the file carries
    // the bytes.
    EXPECT_EQ(cairo_image_surface_get_width(pdf.drawn.surface), 200);
    EXPECT_EQ(pdf.drawn.scale_x, 0.125);
    EXPECT_EQ(pdf.attached(CAIRO_MIME_TYPE_JPEG), bytes);
    EXPECT_EQ(pdf.attached(CAIRO_MIME_TYPE_UNIQUE_ID), "identity");
    EXPECT_EQ(budget->held_bytes(), 200u * 125u * 4u + bytes.size());
}

// A file that claims a picture of width x height pixels, decoded at any size asked for, which
// notes the largest asked.
class ClaimedPicture final : public PixelDecoder {
public:
    std::optional<ScaledPixels> decode(int width, int height) const override
    {
        largest_asked = std::max(largest_asked, width);
        return ScaledPixels{
            width, height,
            PixelBuffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF808080u)};
    }
    std::optional<std::string> bytes() const override { return std::string("\xFF\xD8 the file's own bytes"); }

    mutable int largest_asked = 0;
};

// The surface a picture is drawn from, `points` wide on a PostScript or EPS page rasterised at
// 300 pixels an inch.
PictureSurface drawn_into_postscript(const DecodedPicture& picture, double points, bool eps)
{
    SurfaceHolder ps(cairo_ps_surface_create_for_stream(
        [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr, 595, 842));
    cairo_ps_surface_set_eps(ps.get(), eps ? 1 : 0);
    cairo_surface_set_fallback_resolution(ps.get(), 300, 300);
    ContextHolder cr(cairo_create(ps.get()));
    cairo_scale(cr.get(), points / picture.width(), points / picture.width());
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    const PictureSurface drawn = picture_surface_for(cr.get(), picture, identity);
    cr.reset();
    cairo_surface_finish(ps.get());
    return drawn;
}

// PostScript and EPS rasterise a picture at the size and resolution it is printed at, whatever
// size its file claims: a picture 120 points wide takes 500 pixels at 300 pixels an inch, and
// is drawn from a copy of no fewer and less than half as many more. Only a picture printed at
// its own pixels or more carries its file.
TEST(PictureSurfaces, PostScriptDrawsAPictureFromACopyOfTheSizeItIsPrinted)
{
    auto budget = std::make_shared<DecodedBudget>();
    for (const bool eps : {false, true}) {
        SCOPED_TRACE(eps ? "EPS" : "PostScript");
        auto claimed = std::make_shared<ClaimedPicture>();
        const PictureRef huge =
            make_picture(10000, 10000, claimed, budget, PictureSource{PictureEncoding::Jpeg, {}, "identity", {}, {}});
        const PictureSurface drawn = drawn_into_postscript(*huge, 120.0, eps);
        ASSERT_NE(drawn.surface, nullptr);
        EXPECT_GE(cairo_image_surface_get_width(drawn.surface), 500);
        EXPECT_LE(cairo_image_surface_get_width(drawn.surface), 708);
        EXPECT_LE(claimed->largest_asked, 708) << "the file is never decoded at the size it claims";
        const unsigned char* data = nullptr;
        unsigned long length = 0;
        cairo_surface_get_mime_data(drawn.surface, CAIRO_MIME_TYPE_JPEG, &data, &length);
        EXPECT_EQ(length, 0u) << "the copy carries no file of other pixels";

        const PictureRef decoded = photograph(2000, 1000);
        const PictureSurface copy = drawn_into_postscript(*decoded, 120.0, eps);
        ASSERT_NE(copy.surface, nullptr);
        EXPECT_GE(cairo_image_surface_get_width(copy.surface), 500);
        EXPECT_LE(cairo_image_surface_get_width(copy.surface), 708);

        const PictureRef small = make_picture(400, 300, std::make_shared<ClaimedPicture>(), budget,
                                              PictureSource{PictureEncoding::Jpeg, {}, "identity", {}, {}});
        const PictureSurface whole = drawn_into_postscript(*small, 120.0, eps);
        ASSERT_NE(whole.surface, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(whole.surface), 400);
        cairo_surface_get_mime_data(whole.surface, CAIRO_MIME_TYPE_JPEG, &data, &length);
        EXPECT_GT(length, 0u) << "printed at its own pixels, the picture carries its file";
    }
}

}  // namespace
}  // namespace tivaro
