#include "canvas/canvas_input.h"

#include "canvas/canvas_observer.h"
#include "canvas/drag.h"
#include "canvas/hit_test.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/type_words.h"

namespace tivaro {

namespace {

ObjectRecord* selected_record()
{
    if (SelectedObject <= 0 || SelectedObject > ObjectCount) {
        return nullptr;
    }
    return &ObjectTable[SelectedObject];
}

}  // namespace

bool canvas_press(CanvasData& data, int x, int y)
{
    data.mouse_x = static_cast<float>(x);
    data.mouse_y = static_cast<float>(y);
    scan_press(data.mouse_x - static_cast<float>(CanvasLeft),
               data.mouse_y - static_cast<float>(CanvasTop));
    if (selected_record() != nullptr) {
        start_drag(data.observer(), page_point(data));
        // The drag that may follow draws only what each step changes.
        show_page_for_changes(SelectedObject);
    } else {
        data.observer().show_object_properties(0);
        Dragging = 0;
        data.observer().disable_font_size_slider();
        data.placement().press(data);
        show_page(SelectedObject);
    }
    return true;
}

bool canvas_move(CanvasData& data, int x, int y)
{
    // A horizontal magnet line follows the pointer only up and down, a vertical one only
    // sideways, and a fixed object not at all.
    const ObjectRecord* s = selected_record();
    if (s == nullptr || (!has_type(*s, type_words::MagnetH) && s->locked == 0)) {
        data.mouse_x = static_cast<float>(x);
    }
    if (s == nullptr || (!has_type(*s, type_words::MagnetV) && s->locked == 0)) {
        data.mouse_y = static_cast<float>(y);
    }
    if (SelectedObject == 0 && PlacementPhase == 0) {
        data.placement().move(data);
    }
    return drag_to(data.observer(), page_point(data));
}

bool canvas_release(CanvasData& data)
{
    if (ObjectRecord* s = selected_record()) {
        s->drag_mode = 1;
    }
    data.placement().release(data);
    show_page(SelectedObject);
    return true;
}

}  // namespace tivaro
