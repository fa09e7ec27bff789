#pragma once
// The text of an object, drawn line by line into its box after the object itself: as glyphs in
// the text colour (every shape) or as glyph outlines filled and stroked like a shape (text
// objects). Both take the context they draw into, so the page and the file output share them.

#include "core/object_record.h"
#include "render/draw_context.h"

namespace tivaro {

// Draws the record's text as glyphs in its text colour inside the box box_w x box_h (whole
// points before scale), turned, sheared and mirrored with the object and cut off at the box.
// valign: 0 top, 1 centre, 2 bottom. Leaves the context's state as it found it.
void draw_text_frame(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h);

// The same lines as glyph outlines, filled with the record's fill and stroked with its line
// paint, dash pattern and line width (gradients and stretched pictures across the box of the
// record's working sizes); underlines in the text colour.
void draw_text_outline(const DrawContext& dc, const ObjectRecord& record, int valign, int box_w, int box_h);

}  // namespace tivaro
