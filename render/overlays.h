#pragma once
// The editing marks drawn over the page image only (never into files): rulers, ruler marks,
// selection handles, cell handles and magnet lines. The render pass calls them in its overlay
// loop, in the order it fixes, each with a drawing context of the page: its document, and the
// selection, mouse action mode and ruler switch of its options.

#include <cairo.h>

#include "render/draw_context.h"

namespace tivaro {

// Rulers along the top and left edges; nothing while the options hide them. region, when given:
// the pixels that must come out right (a region render's); labels wholly outside it are left out.
void draw_rulers(const DrawContext& dc, const cairo_region_t* region = nullptr);

// How far the rulers' ink reaches into the page from its top and left edges, in points.
double ruler_reach();

// Marks on the rulers for the extent and centre of the document's selected object.
void draw_ruler_marks(const DrawContext& dc, int page);

// Selection and rotation handles of object index, by the mouse action mode (the routine decides
// what an object that is not selected gets). reach_x, reach_y: how far the rotation handle lies
// outside the box; box_w, box_h: the box the render pass names for the kind.
void draw_object_handles(const DrawContext& dc, int index, float reach_x, float reach_y, float x, float y, float box_w,
                         float box_h, float scale, float angle);

// The red "Fix!" of a locked object, centred on (x, y) of the context's current coordinates.
void draw_fix_mark(cairo_t* cr, int x, int y);

// Handles of a selected table cell.
void draw_cell_handles(const DrawContext& dc, int index);

// A vertical ("magnetv") or horizontal ("magneth") magnet line: draws the dashed line and, when
// it is the selected record, its handles. A line that was never placed is not drawn.
void draw_vertical_magnet_line(const DrawContext& dc, int index);
void draw_horizontal_magnet_line(const DrawContext& dc, int index);

}  // namespace tivaro
