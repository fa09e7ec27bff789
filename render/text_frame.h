#pragma once
// The text of a shape, drawn into its box after the shape itself.

#include <cairo.h>

namespace tivaro {

// Draws the record's text as glyphs in its text colour inside the box box_w x box_h (whole
// points before scale), turned, sheared and mirrored with the object and cut off at the box.
// valign: 0 top, 1 centre, 2 bottom. Leaves the context's state as it found it.
void draw_text_frame(cairo_t* cr, int index, int valign, int box_w, int box_h);

}  // namespace tivaro
