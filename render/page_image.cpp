#include "render/page_image.h"

#include <cmath>
#include <cstddef>
#include <new>
#include <utility>

namespace tivaro {

bool is_valid_page_size(double width, double height)
{
    const auto side_ok = [](double side) { return std::isfinite(side) && side >= 1.0 && side <= MaxPageSide; };
    return side_ok(width) && side_ok(height);
}

namespace {

// Pixels held beyond what a smaller page needs are given back once they exceed this.
constexpr std::size_t LargestIdlePixelBytes = std::size_t{64} << 20;

std::size_t pixel_bytes(int width, int height)
{
    return static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
}

// The pixels and the surface over them, zero-filled, in the pixels the image holds (empty or
// large enough); false, leaving no image, when the pixels cannot be had.
bool allocate_page_image(PageImage& image, int width, int height)
{
    const int stride = width * 4;
    std::vector<std::uint8_t> pixels = std::move(image.pixels);
    try {
        pixels.assign(pixel_bytes(width, height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    SurfaceHolder surface(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    image.pixels = std::move(pixels);
    image.surface = std::move(surface);
    return true;
}

}  // namespace

bool make_page_image(PageImage& image, double width, double height)
{
    if (!is_valid_page_size(width, height)) {
        return false;
    }
    const int old_width = image.surface ? cairo_image_surface_get_width(image.surface.get()) : 0;
    const int old_height = image.surface ? cairo_image_surface_get_height(image.surface.get()) : 0;
    // What a region render learnt of the old image does not hold for the new one.
    image.ink.known = false;
    // The image of the largest page takes most of a gigabyte, so the old image goes before the
    // new one is made: the two never need memory at once. The old surface still points into
    // the old pixels: release it before them. A new image that fits in the old pixels is made in
    // them: fresh pages cost a fault each to touch (seconds for the largest page), so only
    // pixels that would lie idle in large numbers are given back.
    image.surface.reset();
    const std::size_t wanted = pixel_bytes(static_cast<int>(width), static_cast<int>(height));
    if (wanted > image.pixels.capacity() || image.pixels.capacity() - wanted > LargestIdlePixelBytes) {
        // Assigning {} would keep the storage: only a fresh vector takes it away.
        image.pixels = std::vector<std::uint8_t>();
    }
    if (allocate_page_image(image, static_cast<int>(width), static_cast<int>(height))) {
        return true;
    }
    // Every render draws the whole image anew, so one of the old size is as good as the old one.
    if (old_width > 0) {
        allocate_page_image(image, old_width, old_height);
    }
    return false;
}

bool match_page_image_to_page_size(PageImage& image, double page_width, double page_height)
{
    if (image.surface) {
        const int w = cairo_image_surface_get_width(image.surface.get());
        const int h = cairo_image_surface_get_height(image.surface.get());
        if (!is_valid_page_size(page_width, page_height) ||
            (w == static_cast<int>(page_width) && h == static_cast<int>(page_height))) {
            return true;
        }
    }
    return make_page_image(image, page_width, page_height) || image.surface != nullptr;
}

void paint_white_page(cairo_t* cr)
{
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_rectangle(cr, 0.0, 0.0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target));
    cairo_fill(cr);
    cairo_restore(cr);
}

bool make_first_page_image(PageImage& image, double width, double height)
{
    if (!make_page_image(image, width, height)) {
        return false;
    }
    ContextHolder cr(cairo_create(image.surface.get()));
    paint_white_page(cr.get());
    return true;
}

void free_page_image(PageImage& image)
{
    image.ink.known = false;
    image.text_layouts.clear();
    image.ruler_labels.clear();
    image.surface.reset();
    image.pixels = std::vector<std::uint8_t>();
}

}  // namespace tivaro
