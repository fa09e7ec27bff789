#include "canvas/drag.h"

#include <cmath>
#include <vector>

#include "canvas/hit_test.h"
#include "canvas/numbers.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/document.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

// The kinds that a move drag carries along and that snap to magnet lines; magnet lines move
// but never snap.
constexpr const char* SnappingKinds[] = {
    type_words::Picture, type_words::Text,    type_words::Line,     type_words::Rectangle,
    type_words::Svg,     type_words::Circle,  type_words::Ellipse,  type_words::Polyline,
    type_words::CustomShape};

bool has_any_type(const ObjectRecord& r, const char* const* words, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        if (has_type(r, words[i])) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
bool has_any_type(const ObjectRecord& r, const char* const (&words)[N])
{
    return has_any_type(r, words, N);
}

bool is_moved_kind(const ObjectRecord& r)
{
    return has_any_type(r, SnappingKinds) || has_type(r, type_words::MagnetV) ||
           has_type(r, type_words::MagnetH);
}

// Every cell of the grabbed group, whatever its page or deleted flag, at its offset from
// (x, y).
void place_group(float x, float y)
{
    if (GrabbedBlockGroup <= 0) {
        return;
    }
    for (int i = 1; i <= ObjectCount; ++i) {
        ObjectRecord& c = ObjectTable[i];
        if (cell_group(c) == GrabbedBlockGroup) {
            c.x = c.extent_x + x;
            c.y = c.extent_y + y;
        }
    }
}

void move_object(int index, PagePoint p)
{
    ObjectRecord& s = ObjectTable[index];
    const float x = p.x - GrabOffset.x;
    const float y = p.y - GrabOffset.y;
    if (is_anchor_cell(s)) {
        place_group(x, y);
        PlacementPhase = 1;
    }
    if (is_moved_kind(s)) {
        s.x = x;
        s.y = y;
        PlacementPhase = 1;
    }
    snap_to_magnets(index, p);
}

PagePoint reference_point(const ObjectRecord& s)
{
    return {s.x + DragStart.box_width / 2.0f, s.y + DragStart.box_height / 2.0f};
}

// A pointer on the reference point has no direction, and a press on it no start distance:
// such a step leaves the value as it was rather than store one that is not a number.
void scale_object(ObjectRecord& s, PagePoint p)
{
    const PagePoint k = reference_point(s);
    const float d = vector_angle_or_length(0, p.x, p.y, k.x, k.y);
    const float scale = (d / DragStart.distance) * DragStart.scale;
    if (std::isfinite(scale)) {
        s.scale = scale;
    }
}

void turn_object(ObjectRecord& s, PagePoint p)
{
    const PagePoint k = reference_point(s);
    const float a = vector_angle_or_length(1, p.x, p.y, k.x, k.y);
    const float angle = (a - DragStart.direction) + DragStart.angle;
    if (std::isfinite(angle)) {
        s.angle = angle;
    }
}

void drag_object(int index, PagePoint p)
{
    ObjectRecord& s = ObjectTable[index];
    if (MouseActionMode <= 2) {
        switch (s.drag_mode) {
        case 1:
            move_object(index, p);
            break;
        case 2:
            scale_object(s, p);
            break;
        case 3:
            turn_object(s, p);
            break;
        default:
            break;
        }
        return;
    }
    if (MouseActionMode == 3 || MouseActionMode == 4) {
        scale_object(s, p);
    }
    if (MouseActionMode == 3 || MouseActionMode == 5) {
        turn_object(s, p);
    }
}

}  // namespace

void start_drag(CanvasObserver& observer, PagePoint p)
{
    const ObjectRecord& s = ObjectTable[SelectedObject];
    Dragging = 1;
    GrabOffset = {p.x - s.x, p.y - s.y};
    const BoxSize box = box_size(s);
    DragStart.box_width = box.width;
    DragStart.box_height = box.height;
    const PagePoint k = reference_point(s);
    DragStart.distance = vector_angle_or_length(0, p.x, p.y, k.x, k.y);
    DragStart.direction = vector_angle_or_length(1, p.x, p.y, k.x, k.y);
    DragStart.scale = s.scale;
    DragStart.angle = s.angle;
    observer.show_object_properties(SelectedObject);
}

bool drag_to(CanvasObserver& observer, PagePoint p)
{
    if (Dragging != 1) {
        show_page(SelectedObject);
        return true;
    }
    if (SelectedObject <= 0 || SelectedObject > ObjectCount ||
        ObjectTable[SelectedObject].page != CurrentPage) {
        return false;
    }
    // A fixed object follows neither the pointer nor a magnet line.
    if (ObjectTable[SelectedObject].locked == 0) {
        drag_object(SelectedObject, p);
    }
    observer.follow_drag(slider_values(ObjectTable[SelectedObject]));
    // A step changes the dragged object and, for an anchor cell, its group: only where they
    // were and are now is drawn again.
    std::vector<int> changed{SelectedObject};
    if (GrabbedBlockGroup > 0 && is_anchor_cell(ObjectTable[SelectedObject])) {
        for (int i = 1; i <= ObjectCount; ++i) {
            if (i != SelectedObject && cell_group(ObjectTable[i]) == GrabbedBlockGroup) {
                changed.push_back(i);
            }
        }
    }
    show_page_changes(SelectedObject, changed);
    return true;
}

void snap_to_magnets(int index, PagePoint p)
{
    ObjectRecord& s = ObjectTable[index];
    const bool anchor = is_anchor_cell(s);
    const bool snaps = has_any_type(s, SnappingKinds);
    if (!anchor && !snaps) {
        return;
    }
    const float free_x = p.x - GrabOffset.x;
    const float free_y = p.y - GrabOffset.y;
    // Each snap puts the other axis back where the pointer drives it, so the last line in
    // reach decides and an object never sits on a vertical and a horizontal line at once.
    const auto land = [&](float x, float y) {
        if (anchor) {
            place_group(x, y);
        }
        if (snaps) {
            s.x = x;
            s.y = y;
        }
    };
    for (int m = 1; m <= ObjectCount; ++m) {
        const ObjectRecord& line = ObjectTable[m];
        if (line.deleted != 0 || (line.page != CurrentPage && line.all_pages != 1)) {
            continue;
        }
        if (has_type(line, type_words::MagnetV) && line.x - MagnetReach <= s.x &&
            s.x <= line.x + MagnetReach) {
            land(line.x + MagnetOffset, free_y);
        }
        if (has_type(line, type_words::MagnetH) && line.y - MagnetReach <= s.y &&
            s.y <= line.y + MagnetReach) {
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

SliderFollow slider_values(const ObjectRecord& r)
{
    SliderFollow follow;
    const bool plain_scale = is_anchor_cell(r) || has_type(r, type_words::MagnetV) ||
                             has_type(r, type_words::MagnetH);
    if (plain_scale || has_any_type(r, SnappingKinds)) {
        follow.x = truncate_to_int(r.x);
        follow.y = truncate_to_int(r.y);
        follow.scale = truncate_to_int(plain_scale ? r.scale : r.scale * 100.0f);
    }
    AngleSliderValue = fold_angle_once(r.angle);
    follow.angle = truncate_to_int(AngleSliderValue);
    return follow;
}

}  // namespace tivaro
