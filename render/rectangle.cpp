#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"

namespace tivaro {

void draw_rectangle(cairo_t* cr, int index, const DrawOptions& options)
{
    ObjectRecord& r = ObjectTable[index];
    r.width = working_size(r.extent_x, 10.0f, r.scale);
    r.height = working_size(r.extent_y, 10.0f, r.scale);

    const double w = r.extent_x * r.scale;
    const double h = r.extent_y * r.scale;
    // The corner radius is never scaled and never limited: a large one makes the arcs overlap.
    const double radius = r.corner_radius;
    const auto deg = [](double degrees) { return degrees * DegToRad; };

    ObjectFrame frame;
    frame.placement = {r.x + w / 2.0, r.y + h / 2.0};
    frame.build_path = [&](cairo_t* c) {
        cairo_move_to(c, -w / 2.0, -h / 2.0 + radius);
        cairo_arc(c, -w / 2.0 + radius, -h / 2.0 + radius, radius, deg(180), deg(270));
        cairo_line_to(c, w / 2.0 - radius, -h / 2.0);
        cairo_arc(c, w / 2.0 - radius, -h / 2.0 + radius, radius, deg(270), deg(360));
        cairo_line_to(c, w / 2.0, h / 2.0 - radius);
        cairo_arc(c, w / 2.0 - radius, h / 2.0 - radius, radius, deg(0), deg(90));
        cairo_line_to(c, -w / 2.0 + radius, h / 2.0);
        cairo_arc(c, -w / 2.0 + radius, h / 2.0 - radius, radius, deg(90), deg(180));
        cairo_close_path(c);
    };
    frame.text_box_w = r.extent_x;
    frame.text_box_h = r.extent_y;
    draw_object_frame(cr, index, frame, options);
}

}  // namespace tivaro
