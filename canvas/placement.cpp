#include "canvas/placement.h"

#include "canvas/bubbles.h"
#include "canvas/canvas.h"
#include "core/object_kind.h"
#include "core/point_list.h"
#include "core/text_field.h"
#include "platform/gui/application.h"

namespace tivaro {

const char* const VertexLimitText =
    "\033cMaximum of vectors are reached!\n\n\033cYou set more vectors then i can archived!\n"
    "Now it's only possible to finish with \"Create\" the polyline/polygone!";

namespace {

enum class NewKind { Other, Box, Circle, Ellipse, Polyline };

// The newest object's kind as placement sees it. Only an object that still waits for its
// placement is placed: a newest object that was loaded or duplicated is never moved by a
// click on the empty page.
NewKind pending_kind(const CanvasData& data)
{
    const Document& doc = data.doc();
    if (!data.ed().PendingPlacement || doc.ObjectCount < 1) {
        return NewKind::Other;
    }
    const ObjectKinds kinds = kinds_of(doc.ObjectTable[doc.ObjectCount]);
    if (kinds.has_any({ObjectKind::Line, ObjectKind::Rectangle, ObjectKind::Text})) {
        return NewKind::Box;
    }
    if (kinds.has(ObjectKind::Circle)) {
        return NewKind::Circle;
    }
    if (kinds.has(ObjectKind::Ellipse)) {
        return NewKind::Ellipse;
    }
    if (kinds.has(ObjectKind::Polyline)) {
        return NewKind::Polyline;
    }
    return NewKind::Other;
}

int window_x(const CanvasData& data)
{
    return static_cast<int>(data.mouse_x);
}

int window_y(const CanvasData& data)
{
    return static_cast<int>(data.mouse_y);
}

void set_drawing_pointer(const CanvasData& data)
{
    if (data.MainWindowPtr != nullptr) {
        data.MainWindowPtr->set_pointer(gui::PointerShape::Drawing);
    }
}

void show_vertex_limit(const CanvasData& data)
{
    gui::Window* window = data.MainWindowPtr;
    if (window != nullptr && window->application() != nullptr) {
        window->application()->request(window, "OK", VertexLimitText);
    }
}

// One vertex at page point p: its entry replaces the placeholder (first vertex) or is appended.
// A vertex whose entry would not fit the point list is refused like the 101st.
void add_vertex(CanvasData& data, PagePoint p)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    ObjectRecord& r = doc.ObjectTable[doc.ObjectCount];
    const std::string entry = format_point_list_entry(p.x, p.y, ed.PolylineCurve, ed.PolygonClosed);
    const bool first = ed.PolylinePointCount == 0;
    if (ed.PolylinePointCount >= MaxPolylinePoints ||
        (!first && text_of(r.path).size() + entry.size() >= PointListSize)) {
        show_vertex_limit(data);
        return;
    }
    set_drawing_pointer(data);
    remove_canvas_bubble(data);
    show_canvas_bubble(data, bubble_texts::DragHint, window_x(data), window_y(data));
    ++ed.PolylinePointCount;
    data.observer().enable_create_polyline(ed.PolylinePointCount >= 2);
    ed.MouseX = p.x;
    ed.MouseY = p.y;
    ed.PolylinePoints[static_cast<std::size_t>(ed.PolylinePointCount)] = {p.x, p.y};
    if (first) {
        set_text(r.path, entry);
    } else {
        append_point_list_entry(r, entry);
    }
}

void placement_press(CanvasData& data)
{
    Document& doc = data.doc();
    const EditorState& ed = data.ed();
    const NewKind kind = pending_kind(data);
    if (kind == NewKind::Other) {
        return;
    }
    const PagePoint p = page_point(data);
    ObjectRecord& r = doc.ObjectTable[doc.ObjectCount];
    if (!ed.PlacementPhase && kind != NewKind::Polyline) {
        show_canvas_bubble(data, bubble_texts::DragHint, window_x(data), window_y(data));
        if (kind == NewKind::Box) {
            r.extent_x = 0.0f;
            r.extent_y = 0.0f;
        }
        r.x = p.x;
        r.y = p.y;
    }
    if (kind == NewKind::Polyline) {
        add_vertex(data, p);
    }
}

void placement_move(CanvasData& data)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    const NewKind kind = pending_kind(data);
    if (kind == NewKind::Other || ed.PlacementPhase) {
        return;
    }
    const PagePoint p = page_point(data);
    ObjectRecord& r = doc.ObjectTable[doc.ObjectCount];
    std::string text;
    if (kind == NewKind::Polyline) {
        ed.MouseX = p.x;
        ed.MouseY = p.y;
        set_drawing_pointer(data);
        text = position_bubble_text(doc, ed.MouseX, ed.MouseY);
    } else {
        r.extent_x = p.x - r.x;
        r.extent_y = kind == NewKind::Circle ? r.extent_x : p.y - r.y;
        // The bubble shows what the drag says, even a negative size; the object keeps its
        // smallest size (an ellipse needs 1 to have an outline at all).
        text = size_bubble_text(doc, r.extent_x, r.extent_y);
        const float least = kind == NewKind::Ellipse ? 1.0f : 0.0f;
        if (r.extent_x < 0.0f) {
            r.extent_x = least;
        }
        if (r.extent_y < 0.0f) {
            r.extent_y = least;
        }
    }
    hide_canvas_bubble(data);
    show_canvas_bubble(data, text, window_x(data), window_y(data));
}

void placement_release(CanvasData& data)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    const NewKind kind = pending_kind(data);
    if (kind == NewKind::Other) {
        return;
    }
    if (kind == NewKind::Polyline) {
        if (!ed.PlacementPhase) {
            hide_canvas_bubble(data);
            show_canvas_bubble(data, bubble_texts::NextSegment, window_x(data), window_y(data));
        }
        return;
    }
    if (kinds_of(doc.ObjectTable[doc.ObjectCount]).has(ObjectKind::Text)) {
        ed.TextEditMode = false;
    }
    if (!ed.PlacementPhase) {
        hide_canvas_bubble(data);
        ed.PlacementPhase = true;
        doc.SelectedObject = doc.ObjectCount;
    }
    ed.PendingPlacement = false;
}

// A polyline that is being entered and has a vertex to draw its rubber band from.
bool entering_polyline(const CanvasData& data)
{
    return pending_kind(data) == NewKind::Polyline && data.ed().PolylinePointCount >= 1 &&
           data.doc().SelectedObject == 0;
}

class CanvasPlacement final : public Placement {
public:
    void press(CanvasData& data) override { placement_press(data); }
    void move(CanvasData& data) override { placement_move(data); }
    void release(CanvasData& data) override { placement_release(data); }
};

}  // namespace

Placement& canvas_placement()
{
    static CanvasPlacement placement;
    return placement;
}

bool follow_pointer_with_rubber_band(CanvasData& data, PagePoint p)
{
    if (!entering_polyline(data)) {
        return false;
    }
    data.ed().MouseX = p.x;
    data.ed().MouseY = p.y;
    return true;
}

bool drop_pending_object(CanvasData& data)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    if (!ed.PendingPlacement || doc.ObjectCount < 1) {
        return false;
    }
    // As a cancelled polyline is: the table keeps the record, nothing draws or saves it.
    doc.ObjectTable[doc.ObjectCount].deleted = 1;
    ed.PendingPlacement = false;
    ed.PlacementPhase = true;
    ed.TextEditMode = false;
    remove_canvas_bubble(data);
    if (data.MainWindowPtr != nullptr) {
        data.MainWindowPtr->set_pointer(gui::PointerShape::Normal);
    }
    data.observer().placement_dropped();
    return true;
}

}  // namespace tivaro
