#include "canvas/canvas_input.h"

#include "canvas/canvas_observer.h"
#include "canvas/drag.h"
#include "canvas/hit_test.h"
#include "canvas/placement.h"
#include "canvas/show_page.h"
#include "core/object_kind.h"

namespace tivaro {

bool canvas_press(CanvasData& data, int x, int y)
{
    Document& doc = data.doc();
    EditorState& ed = data.ed();
    data.mouse_x = static_cast<float>(x);
    data.mouse_y = static_cast<float>(y);
    scan_press(doc, ed, data.mouse_x - static_cast<float>(data.CanvasLeft),
               data.mouse_y - static_cast<float>(data.CanvasTop));
    if (record_of_selection(doc) != nullptr) {
        start_drag(data, page_point(data));
        // The selection changes its handles and marks alone: only they are drawn anew, as the
        // drag's steps draw only what each changes.
        show_page_changes(data.view, doc.SelectedObject);
    } else {
        data.observer().show_object_properties(0);
        ed.Dragging = false;
        data.observer().disable_font_size_slider();
        data.placement().press(data);
        show_page_changes(data.view, doc.SelectedObject);
    }
    return true;
}

bool canvas_move(CanvasData& data, int x, int y)
{
    Document& doc = data.doc();
    const EditorState& ed = data.ed();
    // A horizontal magnet line follows the pointer only up and down, a vertical one only
    // sideways, and a fixed object not at all.
    const ObjectRecord* s = record_of_selection(doc);
    const ObjectKinds kinds = s != nullptr ? kinds_of(*s) : ObjectKinds{};
    if (s == nullptr || (!kinds.has(ObjectKind::MagnetH) && s->locked == 0)) {
        data.mouse_x = static_cast<float>(x);
    }
    if (s == nullptr || (!kinds.has(ObjectKind::MagnetV) && s->locked == 0)) {
        data.mouse_y = static_cast<float>(y);
    }
    if (doc.SelectedObject == 0 && !ed.PlacementPhase) {
        data.placement().move(data);
    }
    return drag_to(data, page_point(data));
}

bool canvas_pointer_move(CanvasData& data, int x, int y)
{
    if (!follow_pointer_with_rubber_band(data, page_point(data, static_cast<float>(x), static_cast<float>(y)))) {
        return false;
    }
    data.mouse_x = static_cast<float>(x);
    data.mouse_y = static_cast<float>(y);
    show_page_changes(data.view, data.doc().SelectedObject);
    return true;
}

bool canvas_escape(CanvasData& data)
{
    if (!drop_pending_object(data)) {
        return false;
    }
    show_page_changes(data.view, data.doc().SelectedObject);
    return true;
}

bool canvas_release(CanvasData& data)
{
    Document& doc = data.doc();
    if (ObjectRecord* s = record_of_selection(doc)) {
        s->drag_mode = DragMode::Move;
    }
    data.placement().release(data);
    // The handles take their colour back; a placed object is drawn where it lies.
    show_page_changes(data.view, doc.SelectedObject);
    return true;
}

}  // namespace tivaro
