#pragma once
// The object list of the "Attribute" window and the geometry gadgets beside it: rebuilt at the end
// of every render while the window is open, in the pop-up whose string names the selected
// object's type word; choosing a row selects its object.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "core/editor_state.h"
#include "platform/gui/popup.h"

namespace tivaro {

class PageView;
struct Gadgets;

// What an object's row is made of: while these stay the same, so do its texts.
struct ObjectListSource {
    float x = 0.0f;
    float y = 0.0f;
    int page = 0;
    std::string type_word;
    std::string unit;
};

// One row of the list: its five column texts (number, type word, x, y, page) and the record
// it stands for (0 for the title row). Row 0 is the title row.
struct ObjectListRow {
    std::array<std::string, 5> columns;
    int record = 0;
    ObjectListSource source;
};

struct PanelState;

// The end of every render: enables the panel by the document's selection and, while the
// "Attribute" window is open, rebuilds the list and shows the selected object's geometry and
// sliders (quietly; the sliders' placement phase and angle are kept in the editing state).
void refresh_object_list(const Gadgets& g, const Document& doc, EditorState& ed, PanelState& panel);

// Selects the rows of the document's marked objects that are not deleted (no row is deselected).
void select_marked_rows(const Gadgets& g, const Document& doc, const PanelState& panel);

// The record a row stands for, or 0.
int record_of_row(const PanelState& panel, int row);

// The display hook of the list: the five columns of the row at position.
std::vector<std::string> object_list_display(const PanelState& panel, int position, std::string_view entry);

// The hooks of the object pop-up; a choice selects its object in the document.
bool object_popup_string_to_list(gui::PopObject& popup);
void object_popup_list_to_string(const Gadgets& g, Document& doc, PageView* view, EditorState& ed, PanelState& panel,
                                 gui::PopObject& popup);
void object_popup_window(gui::PopObject& popup);

// Handler 122 (the pop-up's string changed): selects the object of the active row in the
// document.
void choose_listed_object(const Gadgets& g, Document& doc, PageView* view, EditorState& ed, PanelState& panel);
// Handler 123 (a row double-clicked): closes the pop-up with that choice.
void close_object_popup(const Gadgets& g);

// A pop-up list opening: makes the first entry equal to the string (case ignored) the active
// one, or none. Shared by the object and the zoom pop-ups.
bool activate_entry_of_string(gui::PopObject& popup);
// A pop-up opened: its list takes the keyboard.
void give_popup_list_the_keyboard(gui::PopObject& popup);

}  // namespace tivaro
