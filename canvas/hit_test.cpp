/*
 * Decides which object a press on the canvas grabs and how, testing each undeleted object of the
 * shown page in window pixels at the current zoom. The mouse action mode picks the test: either
 * the body box and its four corner handles, or only the turning handle beyond the lower right
 * corner. Objects are tested in table order and each hit overwrites SelectedObject, so the last
 * object hit wins. After the scan, the grabbed block group is taken from that selection. The box,
 * angle and distance helpers here are also used by the drag code.
 */
#include "canvas/hit_test.h"

#include <cmath>

#include "canvas/numbers.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/object_kind.h"
#include "core/working_size.h"

namespace tivaro {

namespace {

// The kinds whose box is their working size; every other kind's box is its extents.
constexpr ObjectKinds WorkingSizeKinds = {ObjectKind::Cell, ObjectKind::Polyline, ObjectKind::CustomShape,
                                          ObjectKind::Line};

// Half the side of a handle's hit square in page points; at zoom 2 the square spans 20 window
// pixels.
constexpr float HandleHalf = 5.0f;
constexpr float BodyReach = 7.0f;  // the body box reaches this far beyond right and bottom

// Modes 1 and 2: the body moves the object, the corners scale (mode 1) or turn it (mode 2).
void scan_body_and_corners(Document& doc, EditorState& ed, ObjectRecord& r, int index, float cx, float cy,
                           const PressBox& box)
{
    const float z = ed.ZoomFactor;
    const float s = box.scale;
    // The body box is not turned with the object; for x 10, width 100, reach 7, scale 1 and zoom 2
    // it runs from 20 to 234.
    const int left = truncate_to_int(r.x * z);
    const int top = truncate_to_int(r.y * z);
    const int right = truncate_to_int(r.x * z + (box.width + box.reach) * z * s);
    const int bottom = truncate_to_int(r.y * z + (box.height + box.reach) * z * s);
    if (point_in_rect(left, top, right, bottom, truncate_to_int(cx), truncate_to_int(cy))) {
        r.drag_mode = DragMode::Move;
        doc.SelectedObject = index;
        r.marked = 1;
    } else {
        r.marked = 0;
    }
    // Corners are tested after the body, so a corner hit overrides a body hit on the same object,
    // and the last corner hit sets GrabbedCorner.
    for (int corner = 0; corner < 4; ++corner) {
        if (hit_corner_handle(static_cast<float>(corner), HandleHalf, z, cx, cy, CornerMargin, CornerMargin, r.x, r.y,
                              box.width, box.height, s, box.angle)) {
            // MoveScale makes a grabbed corner scale the object; the other mode of this scan makes
            // it turn.
            r.drag_mode = ed.MouseActionMode == MouseAction::MoveScale ? DragMode::Scale : DragMode::Rotate;
            doc.SelectedObject = index;
            r.marked = 1;
            ed.GrabbedCorner = corner;
        }
    }
}

// Modes 3 to 5: only the handle beyond the lower right corner; the drag does what the mode says.
void scan_turn_handle(Document& doc, const EditorState& ed, ObjectRecord& r, int index, float cx, float cy,
                      const PressBox& box)
{
    // Corner 0 with the turning margin puts the handle beyond the lower right corner; drag_mode is
    // left as it was.
    if (hit_corner_handle(0.0f, HandleHalf, ed.ZoomFactor, cx, cy, TurnHandleMargin, TurnHandleMargin, r.x, r.y,
                          box.width, box.height, box.scale, box.angle)) {
        doc.SelectedObject = index;
        r.marked = 1;
    } else {
        r.marked = 0;
    }
}

}  // namespace

PressBox press_box(const ObjectRecord& r)
{
    // A cell is tested in its cell box, unscaled, upright and without body reach; the other kinds
    // use their own scale and angle.
    if (kinds_of(r).has(ObjectKind::Cell)) {
        const CellBox cell = cell_box(r);
        return {static_cast<float>(cell.width), static_cast<float>(cell.height), 1.0f, 0.0f, 0.0f};
    }
    const BoxSize box = box_size(r);
    return {box.width, box.height, r.scale, r.angle, BodyReach};
}

BoxSize box_size(const ObjectRecord& record)
{
    const WorkingSize size = kinds_working_size(record);
    if (kinds_of(record).has_any(WorkingSizeKinds)) {
        return {size.width, size.height};
    }
    return {size.extent_x, size.extent_y};
}

int point_in_rect(int left, int top, int right, int bottom, int px, int py)
{
    // The left and top edges are outside and the right and bottom edges inside: with left 20, x 20
    // misses and x 21 hits.
    return (left < px && px <= right && top < py && py <= bottom) ? 1 : 0;
}

int hit_corner_handle(float corner, float half, float zoom, float px, float py, float margin_w, float margin_h, float x,
                      float y, float w, float h, float scale, float angle)
{
    const float rw = (w + margin_w) / 2.0f;
    const float rh = (h + margin_h) / 2.0f;
    // The handle centre lies on the circle through the box corners widened by the margins; with w
    // 60, h 80 and no margins, r is 50 and base is about 53.13 degrees.
    const float r = std::sqrt(rw * rw + rh * rh);
    const float base = std::acos(rw / r) * RadToDeg;
    float a = base;
    // With y growing downwards, base itself points to the lower right; corner 1 mirrors it upward,
    // corner 2 points opposite and corner 3 to the lower left.
    switch (static_cast<int>(corner)) {
    case 1: a = 360.0f - base; break;
    case 2: a = base + 180.0f; break;
    case 3: a = 180.0f - base; break;
    default: break;
    }
    // The corner's direction is added to the object's angle, and the circle is scaled about the
    // box centre by the record's scale.
    const double t = static_cast<double>(angle + a) * DegToRad;
    const float cx = static_cast<float>(std::cos(t)) * r * scale + x + (w / 2.0f) * scale;
    const float cy = static_cast<float>(std::sin(t)) * r * scale + y + (h / 2.0f) * scale;
    // A box without any size gives no handle centre (not a number) and so no hit.
    return ((cx - half) * zoom < px && px <= (cx + half) * zoom && (cy - half) * zoom < py && py <= (cy + half) * zoom)
               ? 1
               : 0;
}

// Mode 0 gives the distance; any other mode gives the direction from (x2, y2) to (x1, y1) in
// degrees, for example dx 0 and dy -1 give 270. Two equal points give no direction.
float vector_angle_or_length(int mode, float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (mode == 0) {
        return length;
    }
    const float degrees = std::acos(dx / length) * RadToDeg;
    return dy >= 0.0f ? degrees : 360.0f - degrees;
}

void scan_press(Document& doc, EditorState& ed, float canvas_x, float canvas_y)
{
    // While a new object waits for its place, a press leaves the selection and the grabbed corner
    // untouched.
    if (ed.PendingPlacement) {
        return;
    }
    // These are reset first so that a press that hits nothing selects nothing.
    doc.SelectedObject = 0;
    ed.GrabbedCorner = 0;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        ObjectRecord& r = doc.ObjectTable[i];
        // An object shown on every page is hit only on its own page.
        if (r.deleted != 0 || r.page != doc.CurrentPage) {
            continue;
        }
        const PressBox box = press_box(r);
        if (grabs_body_and_corners(ed.MouseActionMode)) {
            scan_body_and_corners(doc, ed, r, i, canvas_x, canvas_y, box);
        } else {
            scan_turn_handle(doc, ed, r, i, canvas_x, canvas_y, box);
        }
    }
    // This must follow the scan, since only the final selection decides the group.
    take_block_group_from_selection(doc, ed);
}

ObjectRecord* record_of_selection(Document& doc)
{
    if (doc.SelectedObject <= 0 || doc.SelectedObject > doc.ObjectCount) {
        return nullptr;
    }
    return &doc.ObjectTable[doc.SelectedObject];
}

void take_block_group_from_selection(const Document& doc, EditorState& ed)
{
    // With no selection the group is cleared; only an anchor cell gives its group, so a drag
    // carries the group only from its anchor.
    if (doc.SelectedObject < 1 || doc.SelectedObject > doc.ObjectCount) {
        ed.GrabbedBlockGroup = 0;
        return;
    }
    const ObjectType type = object_type(doc.ObjectTable[doc.SelectedObject]);
    ed.GrabbedBlockGroup = type.anchor ? type.cell_group : 0;
}

}  // namespace tivaro
