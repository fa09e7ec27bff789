#include "canvas/keyboard.h"

#include "canvas/canvas_observer.h"
#include "canvas/hit_test.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/units.h"
#include "platform/gui/input_event.h"

namespace tivaro {

namespace {

namespace RawKey = gui::RawKey;

constexpr float ScaleStep = 0.01f;
constexpr float TurnStep = 1.0f;

// The selected record, or null when none is selected. The record is changed as it stands:
// neither locked nor on another page stops a key.
ObjectRecord* selected_record()
{
    if (SelectedObject <= 0 || SelectedObject > ObjectCount) {
        return nullptr;
    }
    return &ObjectTable[SelectedObject];
}

void change_selected(void (*change)(ObjectRecord&, float), float amount)
{
    if (ObjectRecord* r = selected_record()) {
        change(*r, amount);
    }
}

void select_next(CanvasObserver& observer)
{
    // An empty document has nothing to select.
    if (ObjectCount <= 0) {
        SelectedObject = 0;
    } else {
        SelectedObject = SelectedObject + 1 > ObjectCount ? 1 : SelectedObject + 1;
    }
    take_block_group_from_selection();
    if (SelectedObject > 0) {
        observer.show_object_properties(SelectedObject);
    }
}

}  // namespace

float nudge_step(const CanvasData& data)
{
    const std::string_view unit = text_of(ObjectTable[0].unit);
    if (data.ctrl_held == 1) {
        return unit_to_points(unit, 1.0f);
    }
    if (data.shift_held == 1) {
        return unit_to_points(unit, 0.5f);
    }
    return 1.0f;
}

bool canvas_key(CanvasData& data, int code)
{
    const float step = nudge_step(data);
    // Nudging, scaling and turning change the selected object alone; choosing another object
    // changes what the whole page shows.
    bool changes_selected = true;
    switch (code) {
    case RawKey::CursorUp:
        change_selected([](ObjectRecord& r, float v) { r.y -= v; }, step);
        break;
    case RawKey::CursorDown:
        change_selected([](ObjectRecord& r, float v) { r.y += v; }, step);
        break;
    case RawKey::CursorRight:
        change_selected([](ObjectRecord& r, float v) { r.x += v; }, step);
        break;
    case RawKey::CursorLeft:
        change_selected([](ObjectRecord& r, float v) { r.x -= v; }, step);
        break;
    case RawKey::KeypadPlus:
        change_selected([](ObjectRecord& r, float v) { r.scale += v; }, ScaleStep);
        break;
    case RawKey::KeypadMinus:
        change_selected([](ObjectRecord& r, float v) { r.scale -= v; }, ScaleStep);
        break;
    case RawKey::Home:
        change_selected([](ObjectRecord& r, float v) { r.angle -= v; }, TurnStep);
        break;
    case RawKey::End:
        change_selected([](ObjectRecord& r, float v) { r.angle += v; }, TurnStep);
        break;
    case RawKey::Tab:
        select_next(data.observer());
        changes_selected = false;
        break;
    case RawKey::Return:
        SelectedObject = 0;
        take_block_group_from_selection();
        changes_selected = false;
        break;
    case RawKey::Control:
        data.ctrl_held = 1;
        return false;
    case RawKey::Control + RawKey::Up:
        data.ctrl_held = 0;
        return false;
    case RawKey::LeftShift:
        data.shift_held = 1;
        return false;
    case RawKey::LeftShift + RawKey::Up:
        data.shift_held = 0;
        return false;
    default:
        return false;
    }
    if (changes_selected && selected_record() != nullptr) {
        const int changed[] = {SelectedObject};
        show_page_changes(SelectedObject, changed);
    } else {
        show_page(SelectedObject);
    }
    return true;
}

}  // namespace tivaro
