#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"

namespace tivaro {

void draw_circle(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    // The radius comes from extent_x alone; extent_y only places the vertical centre.
    const double diameter = size.extent_x * r.scale;
    const double radius = diameter / 2.0;
    const auto lap = [radius](cairo_t* c) { cairo_arc(c, 0.0, 0.0, radius, 0.0, 360.0 * DegToRad); };

    ObjectFrame frame;
    frame.placement = {r.x + diameter / 2.0, r.y + size.extent_y * r.scale / 2.0};
    frame.build_path = [&](cairo_t* c) {
        cairo_move_to(c, radius, 0.0);
        lap(c);
    };
    // The outline is stroked over two laps, so a dash pattern runs on round the second one.
    frame.before_stroke = lap;
    frame.text_box_w = size.extent_x;
    frame.text_box_h = size.extent_x;
    draw_object_frame(dc, r, size, frame);
}

}  // namespace tivaro
