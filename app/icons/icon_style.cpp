/*
 * Shared cairo helpers for the icons: setting a colour, filling then stroking, and small pictures
 * built from these (a folded sheet, arrows, a pencil, a centred label). Each helper leaves the
 * current path empty when it returns, so several of them can draw in turn into one context. The
 * line width and join they set stay on the context afterwards.
 */
#include "app/icons/icon_style.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace tivaro::icons {

void set_tint(cairo_t* cr, Tint tint, double alpha)
{
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, alpha);
}

void fill_and_outline(cairo_t* cr, Tint fill, Tint outline, double width)
{
    set_tint(cr, fill);
    // Keeping the path lets the outline be stroked along the same edge, over the border of the
    // fill.
    cairo_fill_preserve(cr);
    stroke_with(cr, outline, width);
}

void stroke_with(cairo_t* cr, Tint tint, double width)
{
    set_tint(cr, tint);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void paper_sheet(cairo_t* cr, double x, double y, double w, double h)
{
    // Example: a 20 x 26 sheet gets a fold of 20 / 3.5, about 5.7 pixels.
    const double fold = std::min(w, h) / 3.5;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w, y + fold);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_and_outline(cr, Paper, Ink);
    // The crease is stroked on its own, as a thin line over the finished sheet.
    cairo_move_to(cr, x + w - fold, y);
    cairo_line_to(cr, x + w - fold, y + fold);
    cairo_line_to(cr, x + w, y + fold);
    stroke_with(cr, Ink, 1.0);
}

void arrow_head(cairo_t* cr, double x, double y, double direction, double length, Tint tint)
{
    const double a = direction * std::numbers::pi / 180.0;
    const double spread = 0.5;  // radians either side of the shaft
    cairo_move_to(cr, x, y);
    // The two back corners lie length behind the tip, 0.5 radians either side of the shaft, so
    // subtracting the rotated vector places them back along the arrow.
    cairo_line_to(cr, x - length * std::cos(a - spread), y - length * std::sin(a - spread));
    cairo_line_to(cr, x - length * std::cos(a + spread), y - length * std::sin(a + spread));
    cairo_close_path(cr);
    set_tint(cr, tint);
    cairo_fill(cr);
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, Tint tint, double width)
{
    const double direction = std::atan2(y1 - y0, x1 - x0) * 180.0 / std::numbers::pi;
    // The head grows with the shaft: width 2 gives a head of 8 pixels.
    const double head = 3.0 * width + 2.0;
    const double length = std::hypot(x1 - x0, y1 - y0);
    // The shaft stops inside the head so that its square end does not show past the tip.
    const double t = length > 0.0 ? std::max(0.0, (length - head * 0.6) / length) : 0.0;
    // Example: length 20 and width 2 give head 8, so t = (20 - 4.8) / 20 = 0.76.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    stroke_with(cr, tint, width);
    arrow_head(cr, x1, y1, direction, head, tint);
}

void pencil(cairo_t* cr, double x, double y)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Turning by -45 degrees lays the pencil's length up to the right of its tip at the origin.
    cairo_rotate(cr, -std::numbers::pi / 4.0);
    cairo_move_to(cr, 0.0, 0.0);
    cairo_line_to(cr, 5.0, -2.5);
    cairo_line_to(cr, 5.0, 2.5);
    cairo_close_path(cr);
    fill_and_outline(cr, Tint{0.96, 0.89, 0.75}, Ink, 1.0);
    cairo_rectangle(cr, 5.0, -2.5, 13.0, 5.0);
    fill_and_outline(cr, Warm, Ink, 1.0);
    cairo_rectangle(cr, 18.0, -2.5, 3.0, 5.0);
    fill_and_outline(cr, Alert, Ink, 1.0);
    cairo_restore(cr);
}

void centred_label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Tint tint)
{
    const std::string s(text);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Subtracting the bearings centres the inked box of the text, not its origin, on (cx, cy).
    cairo_move_to(cr, cx - e.width / 2.0 - e.x_bearing, cy - e.height / 2.0 - e.y_bearing);
    set_tint(cr, tint);
    cairo_show_text(cr, s.c_str());
    // Showing the text leaves a current point, and clearing the path removes it before the next
    // drawing.
    cairo_new_path(cr);
}

}  // namespace tivaro::icons
