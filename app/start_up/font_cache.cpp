/*
 * Makes cairo load its sans font by measuring and drawing one word on the page image.
 */
#include "app/start_up/font_cache.h"

namespace tivaro {

void warm_up_font_cache(const PageImage& image)
{
    if (!image.surface)
        return;
    ContextHolder cr(cairo_create(image.surface.get()));
    // cairo_create gives a context in an error state rather than null, so the status is checked
    // before drawing.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
        return;
    constexpr const char* Word = "cairo";
    cairo_select_font_face(cr.get(), "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 52.0);
    cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr.get(), Word, &extents);
    // Centres the word's ink box on (128, 128): with width 100 and x bearing 2, the pen starts at
    // x = 128 - 52 = 76.
    cairo_move_to(cr.get(), 128.0 - (extents.width / 2.0 + extents.x_bearing),
                  128.0 - (extents.height / 2.0 + extents.y_bearing));
    cairo_show_text(cr.get(), Word);
}

}  // namespace tivaro
