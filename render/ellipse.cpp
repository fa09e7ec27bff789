#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"
#include "render/shape_paths.h"

namespace tivaro {

void ellipse_path(cairo_t* cr, float ex, float ey, float scale)
{
    const float a = ex * scale / 2.0f;
    const float b = ey * scale / 2.0f;
    // Control points at half of each half-axis: the outline lies a little inside a true ellipse,
    // and that is the shape the program has always drawn.
    const float ca = ex * scale / 4.0f;
    const float cb = ey * scale / 4.0f;
    cairo_move_to(cr, -a, 0.0);
    cairo_curve_to(cr, -a, -cb, -ca, -b, 0.0, -b);
    cairo_curve_to(cr, ca, -b, a, -cb, a, 0.0);
    cairo_curve_to(cr, a, cb, ca, b, 0.0, b);
    cairo_curve_to(cr, -ca, b, -a, cb, -a, 0.0);
    cairo_close_path(cr);
}

void draw_ellipse(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    const float a = size.extent_x * r.scale / 2.0f;
    const float b = size.extent_y * r.scale / 2.0f;

    ObjectFrame frame;
    frame.placement = {r.x + a, r.y + b};
    frame.build_path = [&](cairo_t* c) { ellipse_path(c, size.extent_x, size.extent_y, r.scale); };
    frame.text_box_w = size.extent_x;
    frame.text_box_h = size.extent_y;
    draw_object_frame(dc, r, size, frame);
}

}  // namespace tivaro
