/*
 * Draws a rectangle record with rounded corners around the centre of its working box.
 * draw_rectangle scales the working extents by the record's scale, places the frame at the centre
 * of the scaled box, and gives draw_object_frame a builder that traces the outline around that
 * origin. The text box keeps the unscaled extents.
 */
#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"
#include "render/shape_paths.h"

namespace tivaro {

// Traces from the left edge past four quarter arcs joined by straight sides; with w=100, h=60 and
// radius=10 the corner centres lie at (±40, ±20).
void rounded_rectangle_path(cairo_t* cr, double w, double h, double radius)
{
    const auto deg = [](double degrees) { return degrees * DegToRad; };
    cairo_move_to(cr, -w / 2.0, -h / 2.0 + radius);
    cairo_arc(cr, -w / 2.0 + radius, -h / 2.0 + radius, radius, deg(180), deg(270));
    cairo_line_to(cr, w / 2.0 - radius, -h / 2.0);
    cairo_arc(cr, w / 2.0 - radius, -h / 2.0 + radius, radius, deg(270), deg(360));
    cairo_line_to(cr, w / 2.0, h / 2.0 - radius);
    cairo_arc(cr, w / 2.0 - radius, h / 2.0 - radius, radius, deg(0), deg(90));
    cairo_line_to(cr, -w / 2.0 + radius, h / 2.0);
    cairo_arc(cr, -w / 2.0 + radius, h / 2.0 - radius, radius, deg(90), deg(180));
    cairo_close_path(cr);
}

void draw_rectangle(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    const double w = size.extent_x * r.scale;
    const double h = size.extent_y * r.scale;
    // The corner radius is never scaled.
    const double radius = r.corner_radius;

    ObjectFrame frame;
    frame.placement = {r.x + w / 2.0, r.y + h / 2.0};
    frame.build_path = [&](cairo_t* c) { rounded_rectangle_path(c, w, h, radius); };
    frame.text_box_w = size.extent_x;
    frame.text_box_h = size.extent_y;
    draw_object_frame(dc, r, size, frame);
}

}  // namespace tivaro
