/*
 * Draws line-end markers and finds the direction that turns them. line_angle measures a vector's
 * direction. draw_line_end_marker draws one marker in the context's current space, and
 * draw_record_marker places the record's own space and line colour around it.
 */
#include "render/line_marker.h"

#include <algorithm>
#include <cmath>

#include "core/document.h"
#include "render/paint.h"

namespace tivaro {

namespace {

void triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
}

void bar(cairo_t* cr, double x, double from_y, double to_y, int lw)
{
    cairo_move_to(cr, x, from_y);
    cairo_line_to(cr, x, to_y);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

}  // namespace

float line_angle(float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // The negated test also catches a NaN length, which fails every comparison.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return 0.0f;
    }
    // Rounding can carry the quotient a hair past 1, where the arc cosine has no value.
    const float cosine = std::clamp(dx / length, -1.0f, 1.0f);
    const float a = static_cast<float>(std::acos(cosine)) * RadToDeg;
    // The arc cosine gives only 0 to 180, so an upward vector (dy < 0) takes the other half.
    // Example: (0,0) to (0,-1) gives a = 90, so the result is 270.
    return dy < 0.0f ? 360.0f - a : a;
}

void draw_line_end_marker(cairo_t* cr, double x, double y, float direction, int code, int lw, LineEnd end)
{
    if (code < 1 || code > 5 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(direction)) {
        return;
    }
    // Example: lw 2 gives half 3, a square of side 6 and a circle of radius 3.
    const double half = 1.5 * lw;
    cairo_save(cr);
    // A circle looks the same at any turn, so it is drawn before the translate and rotate.
    if (code == 1) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y, half, 0.0, 360.0 * DegToRad);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    cairo_translate(cr, x, y);
    cairo_rotate(cr, direction * DegToRad);
    switch (code) {
    case 2:
        cairo_rectangle(cr, -half, -half, 3 * lw, 3 * lw);
        cairo_fill(cr);
        break;
    case 3:
        triangle(cr, half, half, half, -half, -half, 0.0);
        cairo_fill(cr);
        break;
    // A bar across the line, 8 line widths long and centred on the end.
    case 4: bar(cr, 0.0, 4 * lw, -4 * lw, lw); break;
    case 5:
        triangle(cr, half, half, half, -half, -3 * lw, 0.0);
        cairo_fill(cr);
        // Each bar reaches 6 widths to one side and 2 to the other. Swapping them between the ends
        // keeps the long part on the same side of the line, because the end's frame is turned half
        // a turn.
        if (end == LineEnd::Start) {
            bar(cr, -3 * lw, 6 * lw, -2 * lw, lw);
        } else {
            bar(cr, -3 * lw, 2 * lw, -6 * lw, lw);
        }
        break;
    default: break;
    }
    cairo_restore(cr);
}

void draw_record_marker(cairo_t* cr, const ObjectRecord& record, const FramePlacement& placement, double x, double y,
                        float direction, int code, LineEnd end)
{
    if (code < 1 || code > 5) {
        return;
    }
    ObjectSpace space(cr, record, placement);
    if (!space) {
        return;
    }
    const PaintColour colour = paint_colour(record.line_rgb, record.line_alpha);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    draw_line_end_marker(cr, x, y, direction, code, record.line_width, end);
}

}  // namespace tivaro
