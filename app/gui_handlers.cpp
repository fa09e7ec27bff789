/*
 * Plugs the main window's own handlers into the dispatch: the mouse-action radio, one handler for
 * each page-size button, and Return in either typed page-size string. It then calls each command
 * group's plug function in turn. The handlers here work on globals such as MouseActionMode,
 * CurrentPage and SelectedObject.
 */
#include "app/gui_handlers.h"

#include "app/create_commands.h"
#include "app/attribute_commands.h"
#include "app/dispatch.h"
#include "app/document_commands.h"
#include "app/gui_objects.h"
#include "app/notifications.h"
#include "app/output_commands.h"
#include "app/page_size_buttons.h"
#include "app/picture_commands.h"
#include "app/project_commands.h"
#include "app/page_commands.h"
#include "app/polyline_commands.h"
#include "app/table_commands.h"
#include "app/text_editor_commands.h"
#include "core/document.h"
#include "render/render_page.h"

namespace tivaro {

namespace {

// Entry i of the mouse action is mode i + 1 (move/scale, move/rotate, scale and rotate, scale,
// rotate).
void choose_mouse_action()
{
    // Example: radio entry 2 gives mode 3, scale and rotate; the current page is then drawn again.
    MouseActionMode = MouseActionRadio->active() + 1;
    render_page(CurrentPage, SelectedObject, 0);
}

}  // namespace

void plug_gui_handlers()
{
    plug_handler(return_id_of(MouseActionRadio, GadgetEvent::Radio), choose_mouse_action);
    for (const PageSizeButton& button : PageSizeButtons)
        plug_handler(return_id_of(*button.global, GadgetEvent::Pressed), [&button] { choose_page_size(button); });
    // Both strings share one handler, so Return in either of them applies the typed width and
    // height together.
    plug_handler(return_id_of(PageWidthString, GadgetEvent::Return), apply_typed_page_size);
    plug_handler(return_id_of(PageHeightString, GadgetEvent::Return), apply_typed_page_size);
    plug_create_commands();
    plug_picture_commands();
    plug_output_commands();
    plug_project_commands();
    plug_attribute_commands();
    plug_document_commands();
    plug_table_commands();
    plug_polyline_commands();
    plug_page_commands();
    plug_text_editor_commands();
}

}  // namespace tivaro
