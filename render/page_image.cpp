#include "render/page_image.h"

#include <cmath>
#include <new>

#include "core/document.h"
#include "render/region_render.h"

namespace tivaro {

bool is_valid_page_size(double width, double height)
{
    const auto side_ok = [](double side) {
        return std::isfinite(side) && side >= 1.0 && side <= MaxPageSide;
    };
    return side_ok(width) && side_ok(height);
}

namespace {

// The pixels and the surface over them, zero-filled; false, leaving no image, when the pixels
// cannot be had.
bool allocate_page_image(int width, int height)
{
    const int stride = width * 4;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    SurfaceHolder surface(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    PagePixels = std::move(pixels);
    PageSurface = std::move(surface);
    return true;
}

}  // namespace

bool make_page_image(double width, double height)
{
    if (!is_valid_page_size(width, height)) {
        return false;
    }
    const int old_width = PageSurface ? cairo_image_surface_get_width(PageSurface.get()) : 0;
    const int old_height = PageSurface ? cairo_image_surface_get_height(PageSurface.get()) : 0;
    // What a region render learnt of the old image does not hold for the new one.
    forget_page_ink();
    // The image of the largest page takes most of a gigabyte, so the old image goes before the
    // new one is made: the two never need memory at once. The old surface still points into
    // the old pixels: release it before them.
    PageSurface.reset();
    PagePixels = {};
    if (allocate_page_image(static_cast<int>(width), static_cast<int>(height))) {
        return true;
    }
    // Every render draws the whole image anew, so one of the old size is as good as the old one.
    if (old_width > 0) {
        allocate_page_image(old_width, old_height);
    }
    return false;
}

bool match_page_image_to_page_size()
{
    if (PageSurface) {
        const int w = cairo_image_surface_get_width(PageSurface.get());
        const int h = cairo_image_surface_get_height(PageSurface.get());
        if (!is_valid_page_size(PageWidth, PageHeight) ||
            (w == static_cast<int>(PageWidth) && h == static_cast<int>(PageHeight))) {
            return true;
        }
    }
    return make_page_image(PageWidth, PageHeight) || PageSurface != nullptr;
}

void paint_white_page(cairo_t* cr)
{
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_rectangle(cr, 0.0, 0.0, cairo_image_surface_get_width(target),
                    cairo_image_surface_get_height(target));
    cairo_fill(cr);
    cairo_restore(cr);
}

bool make_first_page_image()
{
    if (!make_page_image(PageWidth, PageHeight)) {
        return false;
    }
    CanvasContext.reset(cairo_create(PageSurface.get()));
    paint_white_page(CanvasContext.get());
    CanvasContext.reset();
    return true;
}

void free_page_image()
{
    forget_page_ink();
    CanvasContext.reset();
    PageSurface.reset();
    PagePixels = {};
}

}  // namespace tivaro
