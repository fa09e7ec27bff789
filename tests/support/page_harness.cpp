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
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

Rgb colour(int r, int g, int b)
{
    return Rgb{byte_to_colour(r), byte_to_colour(g), byte_to_colour(b)};
}

void reset_document()
{
    fresh_state();
    set_text(ObjectTable[0].unit, "pt");
    show_pages_in(nullptr);
    free_page_image();
    make_first_page_image();
}

ObjectRecord& add_object(std::string_view type_word)
{
    ObjectRecord* r = append_new_object(type_word);
    EXPECT_NE(r, nullptr) << "the object table is full";
    return r != nullptr ? *r : ObjectTable[0];
}

namespace {

ObjectRecord& add_sized(std::string_view type_word, float x, float y, float ex, float ey)
{
    ObjectRecord& r = add_object(type_word);
    r.x = x;
    r.y = y;
    r.extent_x = ex;
    r.extent_y = ey;
    return r;
}

}  // namespace

ObjectRecord& add_rectangle(float x, float y, float width, float height)
{
    return add_sized("rechteck", x, y, width, height);
}

ObjectRecord& add_circle(float x, float y, float diameter)
{
    return add_sized("kreis", x, y, diameter, diameter);
}

ObjectRecord& add_ellipse(float x, float y, float width, float height)
{
    return add_sized("elipse", x, y, width, height);
}

ObjectRecord& add_line(float x, float y, float dx, float dy)
{
    return add_sized("line", x, y, dx, dy);
}

ObjectRecord& fill_with(ObjectRecord& record, int r, int g, int b)
{
    record.fill_kind = 1;
    record.fill_rgb = colour(r, g, b);
    return record;
}

int index_of(const ObjectRecord& record)
{
    return static_cast<int>(&record - ObjectTable.data());
}

DrawOptions page_options(int selected)
{
    return page_drawing(TheDocument, TheEditorState, selected);
}

DrawContext drawing_on(cairo_t* cr, const DrawOptions& options)
{
    return DrawContext{cr, TheDocument, options, TheTextWorkArea};
}

void render(int page, int selected)
{
    render_page(TheDocument, TheEditorState, ThePageImage, TheTextWorkArea, page, selected);
}

Rgba pixel_at(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << "pixel (" << x << ", " << y << ") is outside";
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return {};
    }
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t argb = 0;
    std::memcpy(&argb, row + x * 4, 4);
    const int a = static_cast<int>(argb >> 24);
    const auto unpremultiply = [a](std::uint32_t c) {
        const int v = static_cast<int>(c & 0xFF);
        return a == 0 ? 0 : (v * 255 + a / 2) / a;
    };
    return Rgba{unpremultiply(argb >> 16), unpremultiply(argb >> 8), unpremultiply(argb), a};
}

Rgba page_pixel(int x, int y)
{
    return pixel_at(PageSurface.get(), x, y);
}

std::ostream& operator<<(std::ostream& os, const InkBox& box)
{
    return os << "ink [" << box.left << ", " << box.right << ") x [" << box.top << ", "
              << box.bottom << ")";
}

InkBox ink_box(int x0, int y0, int x1, int y1, int threshold)
{
    InkBox box{x1, y1, x0, y0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba p = page_pixel(x, y);
            if (p.a > 0 && std::min({p.r, p.g, p.b}) < threshold) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box.empty() ? InkBox{} : box;
}

std::filesystem::path save_png(cairo_surface_t* surface, std::string_view name)
{
    const std::filesystem::path dir(TIVARO_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (std::string(name) + ".png");
    EXPECT_EQ(cairo_surface_write_to_png(surface, file.c_str()), CAIRO_STATUS_SUCCESS) << file;
    return file;
}

std::string write_plain_png(const std::filesystem::path& file, int width, int height, double r, double g, double b)
{
    const SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    const ContextHolder cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), r, g, b);
    cairo_paint(cr.get());
    EXPECT_EQ(cairo_surface_write_to_png(surface.get(), file.c_str()), CAIRO_STATUS_SUCCESS) << file;
    return file.string();
}

std::filesystem::path save_page_png(std::string_view name)
{
    return save_png(PageSurface.get(), name);
}

}  // namespace tivaro::test
