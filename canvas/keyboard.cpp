/*
 * Turns raw key events on the canvas into edits of the selected record. canvas_key keeps Ctrl and
 * left Shift as held flags, which nudge_step reads to size each cursor-key step, and hands each
 * edit to change_selected, which leaves the document alone when nothing is selected. Tab and
 * Return change the selection instead and refresh the grabbed block group from it. Every handled
 * key ends with one render: only the changed records when the selected record was edited, else the
 * whole page.
 */
#include "canvas/keyboard.h"

#include "canvas/canvas_observer.h"
#include "canvas/hit_test.h"
#include "canvas/show_page.h"
#include "core/text_field.h"
#include "core/units.h"
#include "platform/gui/input_event.h"

namespace tivaro {

namespace {

namespace RawKey = gui::RawKey;

// Added to or taken from the record's scale per keypad plus or minus press; TurnStep likewise from
// its angle per Home or End press.
constexpr float ScaleStep = 0.01f;
constexpr float TurnStep = 1.0f;

void change_selected(Document& doc, void (*change)(ObjectRecord&, float), float amount)
{
    if (ObjectRecord* r = record_of_selection(doc)) {
        change(*r, amount);
    }
}

// Cycles forward and wraps: with 3 objects, 3 goes to 1, and 0 (none) also goes to 1.
void select_next(CanvasData& data)
{
    Document& doc = data.doc();
    CanvasObserver& observer = data.observer();
    // An empty document has nothing to select.
    if (doc.ObjectCount <= 0) {
        doc.SelectedObject = 0;
    } else {
        doc.SelectedObject = doc.SelectedObject + 1 > doc.ObjectCount ? 1 : doc.SelectedObject + 1;
    }
    take_block_group_from_selection(doc, data.ed());
    if (doc.SelectedObject > 0) {
        observer.show_object_properties(doc.SelectedObject);
    }
}

}  // namespace

float nudge_step(const CanvasData& data)
{
    // Record 0 holds the document's unit; Ctrl is tested first, so with both held the step is one
    // whole unit in points.
    const std::string_view unit = text_of(data.doc().ObjectTable[0].unit);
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
    Document& doc = data.doc();
    const float step = nudge_step(data);
    // Nudging, scaling and turning change the selected object alone; choosing another object
    // changes what the whole page shows.
    bool changes_selected = true;
    switch (code) {
    case RawKey::CursorUp:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.y -= v; }, step);
        break;
    case RawKey::CursorDown:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.y += v; }, step);
        break;
    case RawKey::CursorRight:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.x += v; }, step);
        break;
    case RawKey::CursorLeft:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.x -= v; }, step);
        break;
    case RawKey::KeypadPlus:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.scale += v; }, ScaleStep);
        break;
    case RawKey::KeypadMinus:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.scale -= v; }, ScaleStep);
        break;
    case RawKey::Home:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.angle -= v; }, TurnStep);
        break;
    case RawKey::End:
        change_selected(
            doc, [](ObjectRecord& r, float v) { r.angle += v; }, TurnStep);
        break;
    case RawKey::Tab:
        select_next(data);
        changes_selected = false;
        break;
    case RawKey::Return:
        doc.SelectedObject = 0;
        take_block_group_from_selection(doc, data.ed());
        changes_selected = false;
        break;
    // Modifier presses and releases only set the held flags read by nudge_step; like unhandled
    // codes they render nothing and return false.
    case RawKey::Control: data.ctrl_held = 1; return false;
    case RawKey::Control + RawKey::Up: data.ctrl_held = 0; return false;
    case RawKey::LeftShift: data.shift_held = 1; return false;
    case RawKey::LeftShift + RawKey::Up: data.shift_held = 0; return false;
    default: return false;
    }
    // A nudge, scale or turn re-renders just the records changed since the last draw; Tab, Return,
    // or an edit key with nothing selected render the whole page, so the key still returns true.
    if (changes_selected && record_of_selection(doc) != nullptr) {
        show_page_changes(data.view, doc.SelectedObject);
    } else {
        show_page(data.view, doc.SelectedObject);
    }
    return true;
}

}  // namespace tivaro
