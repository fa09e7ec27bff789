/*
 * Builds records into a document, renders a page through render_page and reads the cairo image
 * back as unpremultiplied pixels, ink boxes or PNG files. The free functions take the document,
 * editing state, page image and text work area as arguments. PageHarness binds one such set,
 * either its own or one it is given, so fixtures call the same helpers without passing them.
 * Failed appends, out-of-range pixels and failed writes are reported through gtest expectations,
 * and the test goes on running.
 */
#include "tests/support/page_harness.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "canvas/show_page.h"
#include "core/colour.h"
#include "core/text_field.h"
#include "render/cairo_holders.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/support/fresh_state.h"
#include "tests/support/new_object.h"

namespace tivaro::test {

void PrintTo(const Rgba& p, std::ostream* os)
{
    *os << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

bool near(const Rgba& a, const Rgba& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

Rgb colour(int r, int g, int b)
{
    return Rgb{byte_to_colour(r), byte_to_colour(g), byte_to_colour(b)};
}

void reset_document(Document& doc, EditorState& ed, PageImage& image)
{
    fresh_state(doc, ed);
    set_text(doc.ObjectTable[0].unit, "pt");
    // The old surface is freed before a new one is made at the page size of the reset document.
    free_page_image(image);
    make_first_page_image(image, doc.PageWidth, doc.PageHeight);
}

ObjectRecord& add_object(Document& doc, std::string_view type_word)
{
    ObjectRecord* r = append_new_object(doc, type_word);
    EXPECT_NE(r, nullptr) << "the object table is full";
    // After a failed append the caller still gets a record to write to, record 0, and the
    // expectation above has already marked the test as failed.
    return r != nullptr ? *r : doc.ObjectTable[0];
}

namespace {

// For a line the extents are its dx and dy; for a circle both extents equal the diameter.
ObjectRecord& add_sized(Document& doc, std::string_view type_word, float x, float y, float ex, float ey)
{
    ObjectRecord& r = add_object(doc, type_word);
    r.x = x;
    r.y = y;
    r.extent_x = ex;
    r.extent_y = ey;
    return r;
}

}  // namespace

ObjectRecord& add_rectangle(Document& doc, float x, float y, float width, float height)
{
    return add_sized(doc, "rechteck", x, y, width, height);
}

ObjectRecord& add_circle(Document& doc, float x, float y, float diameter)
{
    return add_sized(doc, "kreis", x, y, diameter, diameter);
}

ObjectRecord& add_ellipse(Document& doc, float x, float y, float width, float height)
{
    return add_sized(doc, "elipse", x, y, width, height);
}

ObjectRecord& add_line(Document& doc, float x, float y, float dx, float dy)
{
    return add_sized(doc, "line", x, y, dx, dy);
}

ObjectRecord& fill_with(ObjectRecord& record, int r, int g, int b)
{
    record.fill_kind = 1;
    record.fill_rgb = colour(r, g, b);
    return record;
}

int index_of(const Document& doc, const ObjectRecord& record)
{
    // This is a pointer difference from the table's start, so the record must live in
    // doc.ObjectTable.
    return static_cast<int>(&record - doc.ObjectTable.data());
}

DrawOptions page_options(const Document& doc, const EditorState& ed, int selected)
{
    return page_drawing(doc, ed, selected);
}

DrawContext drawing_on(cairo_t* cr, const Document& doc, TextWorkArea& work, const DrawOptions& options)
{
    return DrawContext{cr, doc, options, work};
}

void render(Document& doc, EditorState& ed, PageImage& image, TextWorkArea& work, int page, int selected)
{
    render_page(doc, ed, image, work, page, selected);
}

Rgba pixel_at(cairo_surface_t* surface, int x, int y)
{
    // The flush makes the data read below current; a point outside the surface fails the test and
    // yields an all-zero pixel.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << "pixel (" << x << ", " << y << ") is outside";
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return {};
    }
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t argb = 0;
    // A cairo ARGB32 pixel is one native-endian 32-bit word, so alpha is the top byte on either
    // byte order.
    std::memcpy(&argb, row + x * 4, 4);
    const int a = static_cast<int>(argb >> 24);
    const auto unpremultiply = [a](std::uint32_t c) {
        const int v = static_cast<int>(c & 0xFF);
        // Divides the alpha out with rounding: alpha 128 and a stored 64 give (64*255+64)/128 =
        // 128. A fully transparent pixel gives 0.
        return a == 0 ? 0 : (v * 255 + a / 2) / a;
    };
    return Rgba{unpremultiply(argb >> 16), unpremultiply(argb >> 8), unpremultiply(argb), a};
}

Rgba page_pixel(const PageImage& image, int x, int y)
{
    return pixel_at(image.surface.get(), x, y);
}

std::ostream& operator<<(std::ostream& os, const InkBox& box)
{
    return os << "ink [" << box.left << ", " << box.right << ") x [" << box.top << ", " << box.bottom << ")";
}

InkBox ink_box(const PageImage& image, int x0, int y0, int x1, int y1, int threshold)
{
    // The box starts inverted, with left at x1 and right at x0, so the first ink pixel sets all
    // four sides; ink only at (10, 20) gives [10, 11) x [20, 21).
    InkBox box{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba p = page_pixel(image, x, y);
            if (p.a > 0 && std::min({p.r, p.g, p.b}) < threshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    // When there is no ink the box stays inverted, and an all-zero box is returned instead.
    return box.empty() ? InkBox{} : box;
}

std::filesystem::path save_png(cairo_surface_t* surface, std::string_view name)
{
    const std::filesystem::path dir(TIVARO_TEST_OUTPUT_DIR);
    // The output directory is created on first use, and the file is named after the given name
    // with .png added.
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / (std::string(name) + ".png");
    EXPECT_EQ(cairo_surface_write_to_png(surface, file.c_str()), CAIRO_STATUS_SUCCESS) << file;
    return file;
}

std::string write_plain_png(const std::filesystem::path& file, int width, int height, double r, double g, double b)
{
    // RGB24 carries no alpha, so the written picture is opaque.
    const SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const ContextHolder cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_paint(cr.get());
    EXPECT_EQ(cairo_surface_write_to_png(surface.get(), file.c_str()), CAIRO_STATUS_SUCCESS) << file;
    return file.string();
}

std::filesystem::path save_page_png(const PageImage& image, std::string_view name)
{
    return save_png(image.surface.get(), name);
}

// owned_ is declared before the reference members, so it is built first and they bind to its
// fields.
PageHarness::PageHarness()
    : owned_(std::make_unique<OwnedPage>()), doc(owned_->doc), ed(owned_->ed), page_image(owned_->image),
      work(owned_->work)
{
}

// When the page is given, owned_ stays null and the harness only refers to the caller's objects,
// which must outlive it.
PageHarness::PageHarness(Document& document, EditorState& editing, PageImage& image, TextWorkArea& text_work)
    : doc(document), ed(editing), page_image(image), work(text_work)
{
}

}  // namespace tivaro::test
