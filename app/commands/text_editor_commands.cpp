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
    program.TypingToldObject = 0;
    if (g.text.TextEditorNotice)
        g.text.TextEditorNotice->set_visible(false);
    show_tools_window(g, program.preferences.KeepToolWindows);
    if (const ObjectRecord* record = selected_record(program.doc)) {
        show_font(g, *record, FontMatch::FirstFound);
        show_text_editor_fields(g, *record);
        show_text(g, *record);
    }
    g.text.TextEditorWindow->open();
}

// Typing updates the page as it goes. A text longer than the field is cut at its end. The editor
// shows what the object holds: a character the text cannot hold as the "?" it became, which is
// told once for the object being typed into, not at every key, in the editor's window, so that
// the keys typed next still reach the editor.
void take_editor_text(Program& program)
{
    Document& doc = program.doc;
    Gadgets& g = program.gadgets;
    ObjectRecord* record = selected_record(doc);
    if (record == nullptr) {
        show_page(program.page_view(), doc.SelectedObject);
        return;
    }
    const DocumentText typed = utf8_to_document_text(g.text.TextEditorGadget->contents());
    set_text(record->text_content, typed.text, TextFit::Cut);
    show_text(g, *record);
    show_page(program.page_view(), doc.SelectedObject);
    if (typed.replaced > 0 && program.TypingToldObject != doc.SelectedObject) {
        program.TypingToldObject = doc.SelectedObject;
        if (g.text.TextEditorNotice)
            g.text.TextEditorNotice->set_visible(true);
    }
}

void take_font(const Gadgets& g, Document& doc, PageView* view)
{
    if (ObjectRecord* record = selected_record(doc))
        set_text(record->font_name, g.text.FontCycle->active_text(), TextFit::Cut);
    show_page(view, doc.SelectedObject);
}

}  // namespace

void plug_text_editor_commands(Program& program)
{
    Document& doc = program.doc;
    const Gadgets& g = program.gadgets;
    program.commands.plug(CommandId::OpenTextEditor, [&program] { open_text_editor(program); });
    program.commands.plug(CommandId::TakeEditorText, [&program] { take_editor_text(program); });
    program.commands.plug(CommandId::ChooseFont, [&g, &doc, &program] { take_font(g, doc, program.page_view()); });
}

}  // namespace tivaro
