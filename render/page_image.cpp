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

bool make_page_image(double width, double height)
{
    if (!is_valid_page_size(width, height)) {
        return false;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    const int stride = w * 4;
    std::vector<std::uint8_t> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    SurfaceHolder surface(
        cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, w, h, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    // What a region render learnt of the old image does not hold for the new one.
    forget_page_ink();
    // The old surface still points into the old pixels: release it before them.
    PageSurface.reset();
    PagePixels = std::move(pixels);
    PageSurface = std::move(surface);
    return true;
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
