#include "app/commands/text_editor_commands.h"

#include <string>

#include "app/commands/dispatch.h"
#include "app/commands/selection.h"
#include "app/commands/tool_windows.h"
#include "app/panel/attribute_bindings.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/charset.h"
#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {

namespace {

// Loading the editor from the object is program-made: nothing is written back.
void open_text_editor(const Preferences& preferences)
{
    show_tools_window(preferences.KeepToolWindows);
    if (const ObjectRecord* record = selected_record()) {
        show_font(*record, FontMatch::FirstFound);
        show_text_editor_fields(*record);
        show_text(*record);
    }
    TextEditorWindow->open();
}

// Typing updates the page as it goes. A text longer than the field is cut at its end.
void take_editor_text()
{
    if (ObjectRecord* record = selected_record())
        set_text(record->text_content, utf8_to_latin1(TextEditorGadget->contents()), TextFit::Cut);
    render_current_page();
}

void take_font()
{
    if (ObjectRecord* record = selected_record())
        set_text(record->font_name, FontCycle->active_text(), TextFit::Cut);
    render_current_page();
}

}  // namespace

void plug_text_editor_commands(Program& program)
{
    plug_handler(CommandId::OpenTextEditor, [&program] { open_text_editor(program.preferences); });
    plug_handler(CommandId::TakeEditorText, take_editor_text);
    plug_handler(CommandId::ChooseFont, take_font);
}

}  // namespace tivaro
