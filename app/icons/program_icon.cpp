#include <numbers>

#include "app/icons/icon_drawings.h"
#include "app/icons/icon_style.h"

namespace tivaro::icons {

// A page with a rectangle and a circle on it, and the pencil that draws them.
void draw_program_icon(cairo_t* cr)
{
    cairo_save(cr);
    paper_sheet(cr, 3.75, 2.75, 20.5, 26.5);
    cairo_rectangle(cr, 7.25, 8.25, 10.5, 8.5);
    fill_and_outline(cr, AccentLight, Accent, 1.25);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 16.5, 18.0, 4.5, 0.0, 2.0 * std::numbers::pi);
    fill_and_outline(cr, Warm, Ink, 1.25);
    cairo_move_to(cr, 7.0, 25.0);
    cairo_curve_to(cr, 9.5, 20.5, 11.5, 27.5, 14.0, 23.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    stroke_with(cr, Leaf, 1.5);
    pencil(cr, 15.0, 27.0);
    cairo_restore(cr);
}

}  // namespace tivaro::icons
