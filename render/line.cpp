/*
 * Draws a line record as an unfilled stroked segment between its two ends, then its end markers,
 * then its text.
 */
#include "core/document.h"
#include "render/kinds.h"
#include "render/line_marker.h"
#include "render/object_frame.h"

namespace tivaro {

void draw_line(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    const float dx = size.extent_x * r.scale;
    const float dy = size.extent_y * r.scale;
    const float direction = line_angle(r.x, r.y, r.x + dx, r.y + dy);

    ObjectFrame frame;
    frame.placement = {r.x + dx / 2.0, r.y + dy / 2.0};
    frame.build_path = [&](cairo_t* c) {
        cairo_move_to(c, -dx / 2.0, -dy / 2.0);
        cairo_line_to(c, dx / 2.0, dy / 2.0);
    };
    frame.filled = false;
    frame.draws_text = false;
    // The frame is told not to draw text, so the text can come after the markers here. An unplaced
    // space skips markers and text alike.
    if (!draw_object_frame(dc, r, size, frame)) {
        return;
    }
    draw_record_marker(dc.cr, r, frame.placement, -dx / 2.0, -dy / 2.0, direction, r.start_marker, LineEnd::Start);
    // Turned half a turn from the start marker, so an arrow at either end points away from the
    // line.
    draw_record_marker(dc.cr, r, frame.placement, dx / 2.0, dy / 2.0, direction + 180.0f, r.end_marker, LineEnd::End);
    draw_record_text(dc, r, size.width, size.height);
}

}  // namespace tivaro
