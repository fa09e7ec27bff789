#pragma once
// The attribute gadgets bound to the record fields they stand for. Each row names a gadget of the
// "Attribute" or "Texteditor" window, the field it shows and sets, and how: the panel shows every
// row's field when an object is selected, a new object takes the rows marked for it, the text
// editor shows its own rows when it opens, and a change of a gadget writes its field into the
// selected object. The colours, patterns, font, text and positions have rules of their own and
// stay with their commands (attribute_commands.cpp, text_editor_commands.cpp, object_list.cpp).

#include <cstdint>
#include <span>

#include "app/commands/command_ids.h"
#include "core/document.h"
#include "core/object_record.h"
#include "platform/gui/choice.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"

namespace tivaro {

class Program;
struct Gadgets;

struct AttributeBinding {
    CommandId id;  // the command the gadget sends when the user changes it
    // The gadget, found in the gadgets given: a cycle's entry or a slider's value (one of the two).
    gui::Cycle* (*cycle)(const Gadgets&);
    gui::Slider* (*slider)(const Gadgets&);
    // The field: a whole number stored as the gadget holds it, or a fraction of which one unit
    // is per_unit steps of the gadget (the gadget shows it cut toward zero).
    std::int32_t ObjectRecord::*whole;
    float ObjectRecord::*fraction;
    float per_unit;
    // Null: the command writes into any selected object and redraws even without one. Otherwise
    // only into an object this holds for; for any other, and without a selection, the command
    // does nothing at all.
    bool (*applies)(const ObjectRecord&);
    bool commanded;             // false: the gadget's command is a colour page's (a mode change)
    bool taken_by_new_objects;  // a new object takes the gadget's value
    bool in_text_editor;        // the text editor shows it when it opens
    // A string beside a slider of whole points that shows the field as a length in the document
    // unit (the Info page) and takes a typed one, in whole points within the slider's range, on
    // Return (its command); null: none.
    gui::StringGadget* (*length_string)(const Gadgets&) = nullptr;
    CommandId length_id = CommandId::Quit;
};

std::span<const AttributeBinding> attribute_bindings();

// The row of the gadget that sends the command, or null when no row has it.
const AttributeBinding* binding_of(CommandId id);

// Shows every bound field of the record in its gadget, quietly (gadgets not built are passed).
void show_bound_fields(const Gadgets& g, const ObjectRecord& record);

// Shows the text editor's bound fields of the record, quietly.
void show_text_editor_fields(const Gadgets& g, const ObjectRecord& record);

// Copies the gadgets of the rows taken by new objects into the record (gadgets not built leave
// their fields as they are).
void take_bound_fields(const Gadgets& g, ObjectRecord& record);

// The font cycle names the fonts; a font name holding one of them selects it, quietly. Where a
// name holds more than one, the panel shows the last found and the text editor the first; a name
// holding none leaves the cycle as it is.
enum class FontMatch { LastFound, FirstFound };
void show_font(const Gadgets& g, const ObjectRecord& record, FontMatch match);

// Shows the record's text in the text editor, quietly.
void show_text(const Gadgets& g, const ObjectRecord& record);

// Plugs one handler for every commanded row into the command table (app/commands/dispatch.h);
// they edit the document's selected object.
void plug_bound_fields(Program& program);

}  // namespace tivaro
