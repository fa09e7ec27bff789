#include "app/commands/text_editor_commands.h"

#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_bindings.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

// Loading the editor from the object is program-made: nothing is written back.
void open_text_editor(Program& program)
{
    Gadgets& g = program.gadgets;
    show_tools_window(g, program.preferences.KeepToolWindows);
    if (const ObjectRecord* record = selected_record(program.doc)) {
        show_font(g, *record, FontMatch::FirstFound);
        show_text_editor_fields(g, *record);
        show_text(g, *record);
    }
    g.text.TextEditorWindow->open();
}

// Typing updates the page as it goes. A text longer than the field is cut at its end.
void take_editor_text(const Gadgets& g, Document& doc)
{
    if (ObjectRecord* record = selected_record(doc))
        set_text(record->text_content, utf8_to_latin1(g.text.TextEditorGadget->contents()), TextFit::Cut);
    show_page(doc.SelectedObject);
}

void take_font(const Gadgets& g, Document& doc)
{
    if (ObjectRecord* record = selected_record(doc))
        set_text(record->font_name, g.text.FontCycle->active_text(), TextFit::Cut);
    show_page(doc.SelectedObject);
}

}  // namespace

void plug_text_editor_commands(Program& program)
{
    Document& doc = program.doc;
    const Gadgets& g = program.gadgets;
    plug_handler(CommandId::OpenTextEditor, [&program] { open_text_editor(program); });
    plug_handler(CommandId::TakeEditorText, [&g, &doc] { take_editor_text(g, doc); });
    plug_handler(CommandId::ChooseFont, [&g, &doc] { take_font(g, doc); });
}

}  // namespace tivaro
