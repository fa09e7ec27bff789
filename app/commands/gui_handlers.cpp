/*
 * Connects command IDs to their handlers. The mouse-action radio and the page-size commands are
 * plugged here, and each command group's plug function adds its own. Every lambda captures the
 * program by reference. Return in either the width or the height string applies both through
 * apply_typed_page_size.
 */
#include "app/commands/gui_handlers.h"

#include "app/commands/create_commands.h"
#include "app/commands/dispatch.h"
#include "app/commands/document_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/page_commands.h"
#include "app/commands/picture_commands.h"
#include "app/commands/polyline_commands.h"
#include "app/commands/project_commands.h"
#include "app/commands/table_commands.h"
#include "app/commands/text_editor_commands.h"
#include "app/panel/attribute_commands.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "app/windows/page_size_buttons.h"
#include "canvas/show_page.h"
#include "core/document.h"

namespace tivaro {

namespace {

// Entry i of the mouse action is mode i + 1 (MouseAction counts them in the radio's order).
void choose_mouse_action(Program& program)
{
    // Example: the radio's third entry (active 2) becomes mode 3. The page is then shown again
    // with the selected object, so the view follows the new mode.
    program.ed.MouseActionMode = static_cast<MouseAction>(program.gadgets.main.MouseActionRadio->active() + 1);
    show_page(program.page_view(), program.doc.SelectedObject);
}

}  // namespace

void plug_gui_handlers(Program& program)
{
    program.commands.plug(CommandId::ChooseMouseAction, [&program] { choose_mouse_action(program); });
    for (const PageSizeButton& button : PageSizeButtons)
        program.commands.plug(button.command, [&program, &button] { choose_page_size(program, button); });
    program.commands.plug(CommandId::EnterPageWidth, [&program] { apply_typed_page_size(program); });
    program.commands.plug(CommandId::EnterPageHeight, [&program] { apply_typed_page_size(program); });
    // Each group plugs its own command IDs. An ID plugged twice would depend on how the dispatch
    // treats a second plug, so groups keep distinct IDs.
    plug_create_commands(program);
    plug_picture_commands(program);
    plug_output_commands(program);
    plug_project_commands(program);
    plug_attribute_commands(program);
    plug_document_commands(program);
    plug_table_commands(program);
    plug_polyline_commands(program);
    plug_page_commands(program);
    plug_text_editor_commands(program);
}

}  // namespace tivaro
