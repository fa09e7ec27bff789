#pragma once
// Line-end markers of lines and polylines, and the direction that turns them.

#include <cairo.h>

#include "core/object_record.h"
#include "render/object_frame.h"

namespace tivaro {

// Which end of a line a marker sits on: the two bars of the dimension line with arrow reach
// the same side of the line at both ends.
enum class LineEnd { Start, End };

// Direction of the vector (x0, y0) -> (x1, y1) in page degrees, 0 to 360 (y grows downwards):
// turning a context by it points its x axis along the vector. A vector of no length or with
// values that are not finite has direction 0.
float line_angle(float x0, float y0, float x1, float y1);

// Draws marker code (0 nothing, 1 circle, 2 square, 3 arrow, 4 dimension line, 5 dimension
// line with arrow; others nothing) at the end (x, y), its frame turned by direction degrees, in
// the context's current coordinates and source. Sizes are multiples of the line width lw.
void draw_line_end_marker(cairo_t* cr, double x, double y, float direction, int code, int lw, LineEnd end);

// A marker of the record in its own drawing space, painted in the line colour and opacity
// whatever the line paint says, so markers show even on an invisible line.
void draw_record_marker(cairo_t* cr, const ObjectRecord& record, const FramePlacement& placement, double x, double y,
                        float direction, int code, LineEnd end);

}  // namespace tivaro
