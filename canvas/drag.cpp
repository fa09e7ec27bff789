#include "canvas/drag.h"

#include <cmath>
#include <optional>

#include "canvas/handle_scale.h"
#include "canvas/hit_test.h"
#include "canvas/numbers.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/object_kind.h"

namespace tivaro {

namespace {

// The kinds that a move drag carries along and that snap to magnet lines; magnet lines move
// but never snap.
constexpr ObjectKinds SnappingKinds = {ObjectKind::Picture,   ObjectKind::Text,     ObjectKind::Line,
                                       ObjectKind::Rectangle, ObjectKind::Svg,      ObjectKind::Circle,
                                       ObjectKind::Ellipse,   ObjectKind::Polyline, ObjectKind::CustomShape};
constexpr ObjectKinds MagnetLines = {ObjectKind::MagnetV, ObjectKind::MagnetH};

bool is_moved_kind(const ObjectRecord& r)
{
    const ObjectKinds kinds = kinds_of(r);
    return kinds.has_any(SnappingKinds) || kinds.has_any(MagnetLines);
}

// Every cell of the grabbed group, whatever its page or deleted flag, at its offset from
// (x, y).
void place_group(Document& doc, const EditorState& ed, float x, float y)
{
    if (ed.GrabbedBlockGroup <= 0) {
        return;
    }
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        ObjectRecord& c = doc.ObjectTable[i];
        if (cell_group(c) == ed.GrabbedBlockGroup) {
            c.x = c.extent_x + x;
            c.y = c.extent_y + y;
        }
    }
}

void move_object(Document& doc, EditorState& ed, int index, PagePoint p)
{
    ObjectRecord& s = doc.ObjectTable[index];
    const float x = p.x - ed.GrabOffset.x;
    const float y = p.y - ed.GrabOffset.y;
    if (is_anchor_cell(s)) {
        place_group(doc, ed, x, y);
        ed.PlacementPhase = true;
    }
    if (is_moved_kind(s)) {
        s.x = x;
        s.y = y;
        ed.PlacementPhase = true;
    }
    snap_to_magnets(doc, ed, index, p);
}

// The point the object is turned about: the centre of the object as it is drawn, its box at
// the scale it had at the press.
PagePoint reference_point(const EditorState& ed, const ObjectRecord& s)
{
    const DragStartValues& start = ed.DragStart;
    return {s.x + start.box_width * start.scale / 2.0f, s.y + start.box_height * start.scale / 2.0f};
}

// The box a drag turns the object about: a line is drawn along its vector, which may point up
// or left, the other kinds in their box.
BoxSize drag_box(const ObjectRecord& s)
{
    const ObjectKinds kinds = kinds_of(s);
    if (kinds.has(ObjectKind::Line) && !kinds.has(ObjectKind::Polyline)) {
        return {s.extent_x, s.extent_y};
    }
    return box_size(s);
}

// The grabbed handle follows the pointer: the object scales about the opposite corner (and, by
// the turning handle, turns about its centre). A step that leaves no way to place the handle
// leaves the object as it was.
void scale_object(const EditorState& ed, ObjectRecord& s, PagePoint p, bool turning)
{
    const std::optional<HandlePlace> place =
        turning ? scale_and_turn_by_handle(ed.DragStart.handle, p) : scale_by_handle(ed.DragStart.handle, p);
    if (place) {
        s.x = place->x;
        s.y = place->y;
        s.scale = place->scale;
        s.angle = place->angle;
    }
}

// A pointer on the reference point has no direction: such a step leaves the angle as it was
// rather than store one that is not a number.
void turn_object(const EditorState& ed, ObjectRecord& s, PagePoint p)
{
    const PagePoint k = reference_point(ed, s);
    const float a = vector_angle_or_length(1, p.x, p.y, k.x, k.y);
    const float angle = (a - ed.DragStart.direction) + ed.DragStart.angle;
    if (std::isfinite(angle)) {
        s.angle = angle;
    }
}

void drag_object(Document& doc, EditorState& ed, int index, PagePoint p)
{
    ObjectRecord& s = doc.ObjectTable[index];
    switch (ed.MouseActionMode) {
    case MouseAction::ScaleRotate: scale_object(ed, s, p, true); return;
    case MouseAction::Scale: scale_object(ed, s, p, false); return;
    case MouseAction::Rotate: turn_object(ed, s, p); return;
    default: break;
    }
    switch (s.drag_mode) {
    case DragMode::Move: move_object(doc, ed, index, p); break;
    case DragMode::Scale: scale_object(ed, s, p, false); break;
    case DragMode::Rotate: turn_object(ed, s, p); break;
    default: break;
    }
}

}  // namespace

void start_drag(CanvasData& data, PagePoint p)
{
    const Document& doc = data.doc();
    EditorState& ed = data.ed();
    const ObjectRecord& s = doc.ObjectTable[doc.SelectedObject];
    ed.Dragging = true;
    ed.GrabOffset = {p.x - s.x, p.y - s.y};
    const BoxSize box = drag_box(s);
    ed.DragStart.box_width = box.width;
    ed.DragStart.box_height = box.height;
    ed.DragStart.scale = s.scale;
    const PagePoint k = reference_point(ed, s);
    ed.DragStart.direction = vector_angle_or_length(1, p.x, p.y, k.x, k.y);
    ed.DragStart.angle = s.angle;
    // The four corners are handles of their own in the two modes that move; otherwise the one
    // handle beyond the lower right corner is.
    ed.DragStart.handle = grabs_body_and_corners(ed.MouseActionMode) ? grab_handle(s, ed.GrabbedCorner, 0.0f, p)
                                                                     : grab_handle(s, 0, TurnHandleMargin, p);
    data.observer().show_object_properties(doc.SelectedObject);
}

bool drag_to(CanvasData& data, PagePoint p)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    if (!ed.Dragging) {
        show_page(data.view, doc.SelectedObject);
        return true;
    }
    if (doc.SelectedObject <= 0 || doc.SelectedObject > doc.ObjectCount ||
        doc.ObjectTable[doc.SelectedObject].page != doc.CurrentPage) {
        return false;
    }
    // A fixed object follows neither the pointer nor a magnet line.
    if (doc.ObjectTable[doc.SelectedObject].locked == 0) {
        drag_object(doc, ed, doc.SelectedObject, p);
    }
    data.observer().follow_drag(slider_values(ed, doc.ObjectTable[doc.SelectedObject]));
    // A step changes the dragged object and, for an anchor cell, its group: only where they
    // were and are now is drawn again.
    show_page_changes(data.view, doc.SelectedObject);
    return true;
}

void snap_to_magnets(Document& doc, const EditorState& ed, int index, PagePoint p)
{
    ObjectRecord& s = doc.ObjectTable[index];
    const bool anchor = is_anchor_cell(s);
    const bool snaps = kinds_of(s).has_any(SnappingKinds);
    if (!anchor && !snaps) {
        return;
    }
    const float free_x = p.x - ed.GrabOffset.x;
    const float free_y = p.y - ed.GrabOffset.y;
    // Each snap puts the other axis back where the pointer drives it, so the last line in
    // reach decides and an object never sits on a vertical and a horizontal line at once.
    const auto land = [&](float x, float y) {
        if (anchor) {
            place_group(doc, ed, x, y);
        }
        if (snaps) {
            s.x = x;
            s.y = y;
        }
    };
    for (int m = 1; m <= doc.ObjectCount; ++m) {
        const ObjectRecord& line = doc.ObjectTable[m];
        if (line.deleted != 0 || (line.page != doc.CurrentPage && line.all_pages != 1)) {
            continue;
        }
        const ObjectKinds kinds = kinds_of(line);
        if (kinds.has(ObjectKind::MagnetV) && line.x - MagnetReach <= s.x && s.x <= line.x + MagnetReach) {
            land(line.x + MagnetOffset, free_y);
        }
        if (kinds.has(ObjectKind::MagnetH) && line.y - MagnetReach <= s.y && s.y <= line.y + MagnetReach) {
            land(free_x, line.y + MagnetOffset);
        }
    }
}

float fold_angle_once(float angle)
{
    if (angle < 0.0f) {
        return angle + 360.0f;
    }
    if (angle > 360.0f) {
        return angle - 360.0f;
    }
    return angle;
}

SliderFollow slider_values(EditorState& ed, const ObjectRecord& r)
{
    SliderFollow follow;
    const ObjectType type = object_type(r);
    const bool plain_scale = type.anchor || type.kinds.has_any(MagnetLines);
    if (plain_scale || type.kinds.has_any(SnappingKinds)) {
        follow.x = truncate_to_int(r.x);
        follow.y = truncate_to_int(r.y);
        follow.scale = truncate_to_int(plain_scale ? r.scale : r.scale * 100.0f);
    }
    ed.AngleSliderValue = fold_angle_once(r.angle);
    follow.angle = truncate_to_int(ed.AngleSliderValue);
    return follow;
}

}  // namespace tivaro
