// Magnet lines: dashed guides across the whole page that dragged objects snap to.
#include <cmath>

#include "core/document.h"
#include "render/overlay_marks.h"
#include "render/overlays.h"

namespace tivaro {

namespace {

using namespace overlay;

// The line lies 5 points right of (below) the record's x (y); its handles keep 5 points of
// space to either side of it.
constexpr double LineOffset = 5.0;

void stroke_magnet_line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_save(cr);
    set_colour(cr, Black);
    cairo_set_line_width(cr, 0.5);
    // An odd pattern repeats with on and off swapped: 4 on, 1 off, 4 on, 4 off, 1 on, 4 off.
    const double dash[] = {4.0, 1.0, 4.0};
    cairo_set_dash(cr, dash, 3, 1.0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool is_placed(const ObjectRecord& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y);
}

}  // namespace

void draw_vertical_magnet_line(const DrawContext& dc, int index)
{
    cairo_t* cr = dc.cr;
    const ObjectRecord& r = dc.doc.ObjectTable[index];
    if (!is_placed(r)) {
        return;
    }
    const double x = r.x;
    const double page_height = dc.doc.PageHeight;
    stroke_magnet_line(cr, x + LineOffset, 0.0, x + LineOffset, page_height);
    if (index == dc.options.selected) {
        const double bottom = page_height - HandleSide;
        draw_handle_square(cr, x - 5.0, 0.0, LightBlue);
        draw_handle_square(cr, x + 10.0, 0.0, LightBlue);
        draw_handle_square(cr, x - 5.0, bottom, LightBlue);
        draw_handle_square(cr, x + 10.0, bottom, LightBlue);
    }
}

void draw_horizontal_magnet_line(const DrawContext& dc, int index)
{
    cairo_t* cr = dc.cr;
    const ObjectRecord& r = dc.doc.ObjectTable[index];
    if (!is_placed(r)) {
        return;
    }
    const double y = r.y;
    const double page_width = dc.doc.PageWidth;
    stroke_magnet_line(cr, 0.0, y + LineOffset, page_width, y + LineOffset);
    if (index == dc.options.selected) {
        const double right = page_width - HandleSide;
        draw_handle_square(cr, 0.0, y - 5.0, LightBlue);
        draw_handle_square(cr, 0.0, y + 10.0, LightBlue);
        draw_handle_square(cr, right, y - 5.0, LightBlue);
        draw_handle_square(cr, right, y + 10.0, LightBlue);
    }
}

}  // namespace tivaro
