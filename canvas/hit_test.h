#pragma once
// Which object a press on the canvas hits and what a drag of it will do: the body of an object
// and its corner handles, by the mouse action mode. The scan sets the selection, the marks that
// the object list shows, the drag mode of each hit object and the grabbed cell group.

#include "core/document.h"
#include "core/object_record.h"

namespace tivaro {

// The box of an object, in points before its scale: the working sizes for cells, polylines,
// custom shapes and lines, the kind's own extents for every other kind, as its kinds' rules make
// them (core/working_size.h), whether or not the page has been drawn since the record changed.
struct BoxSize {
    float width = 0.0f;
    float height = 0.0f;
};
BoxSize box_size(const ObjectRecord& record);

// How far beyond the box its handles lie, before scale: the box is widened by this margin in
// each direction and the handles sit on its corners. Modes 1 and 2 have the four corner handles,
// modes 3 to 5 the one handle beyond the lower right corner.
inline constexpr float CornerMargin = 2.5f;
inline constexpr float TurnHandleMargin = 30.0f;

// What a press is tested against: the box before its scale, the scale and angle that place it,
// and how far the body reaches beyond its right and bottom edges. A cell is tested against the
// box it is drawn as, which neither its scale nor its angle changes and which reaches no
// further: an object below a table can be selected right under the table's drawn edge.
struct PressBox {
    float width;
    float height;
    float scale;
    float angle;
    float reach;
};
PressBox press_box(const ObjectRecord& record);

// 1 when left < px <= right and top < py <= bottom: the left and top edges are outside, the
// right and bottom edges inside.
int point_in_rect(int left, int top, int right, int bottom, int px, int py);

// 1 when the canvas point (px, py) lies in the square handle (half size half, in points) of
// corner 0..3 (lower right, upper right, upper left, lower left before turning) of the box
// x, y, w, h widened by the margins, turned by angle degrees about its centre and scaled.
int hit_corner_handle(float corner, float half, float zoom, float px, float py, float margin_w, float margin_h, float x,
                      float y, float w, float h, float scale, float angle);

// mode 0: the length of the vector (x1 - x2, y1 - y2); any other mode: its direction in
// degrees, 0 pointing right and growing clockwise on the page, 0..360. The direction of a
// vector without length is not a number.
float vector_angle_or_length(int mode, float x1, float y1, float x2, float y2);

// The scan of a press at the canvas point (pixels from the inner box's top-left) on the
// document's CurrentPage, by MouseActionMode: selects the topmost hit object (SelectedObject, 0
// for none), marks every hit object of the page and unmarks the rest, and gives the hit objects
// their drag mode, and keeps which corner handle of the selected object the press hit
// (GrabbedCorner). Does nothing while a new object waits for its placement.
void scan_press(Document& doc, EditorState& ed, float canvas_x, float canvas_y);

// GrabbedBlockGroup from the selected record: its group when it is the anchor cell of a table
// or text block, else 0. Every change of the selection calls it, so the group never belongs to
// an object that is no longer selected.
void take_block_group_from_selection(const Document& doc, EditorState& ed);

// The selected record, or null when none is selected. The record is changed as it stands:
// neither locked nor on another page stops a key or a drag.
ObjectRecord* record_of_selection(Document& doc);

}  // namespace tivaro
