#include "core/document.h"
#include "render/kinds.h"
#include "render/line_marker.h"
#include "render/object_frame.h"

namespace tivaro {

void draw_line(cairo_t* cr, int index, const DrawOptions& options)
{
    ObjectRecord& r = ObjectTable[index];
    const float dx = r.extent_x * r.scale;
    const float dy = r.extent_y * r.scale;
    const float direction = line_angle(r.x, r.y, r.x + dx, r.y + dy);
    r.width = working_size(r.extent_x, 20.0f, r.scale);
    r.height = working_size(r.extent_y, 20.0f, r.scale);

    ObjectFrame frame;
    frame.placement = {r.x + dx / 2.0, r.y + dy / 2.0};
    frame.build_path = [&](cairo_t* c) {
        cairo_move_to(c, -dx / 2.0, -dy / 2.0);
        cairo_line_to(c, dx / 2.0, dy / 2.0);
    };
    frame.filled = false;
    frame.draws_text = false;
    if (!draw_object_frame(cr, index, frame, options)) {
        return;
    }
    draw_record_marker(cr, r, frame.placement, -dx / 2.0, -dy / 2.0, direction, r.start_marker,
                       LineEnd::Start);
    draw_record_marker(cr, r, frame.placement, dx / 2.0, dy / 2.0, direction + 180.0f,
                       r.end_marker, LineEnd::End);
    draw_record_text(cr, index, r.width, r.height);
}

}  // namespace tivaro
