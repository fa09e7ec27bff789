/*
 * Connects the attribute window's object list and pop-up, and the main window's zoom pop-up, to
 * their handlers, and plugs up to four commands those pop-ups send. The lambdas capture the
 * program and its members by reference, so the program must outlive the gadgets and the command
 * table. Gadgets that were not built are skipped.
 */
#include "app/start_up/panel_services.h"

#include "app/commands/dispatch.h"
#include "app/commands/zoom.h"
#include "app/panel/object_list.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"

namespace tivaro {

void install_panel_services(Program& program)
{
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    PanelState& panel = program.panel;
    const Gadgets& g = program.gadgets;
    // The object list shows each row's five columns.
    if (g.attribute.ObjectList != nullptr)
        g.attribute.ObjectList->set_display_hook(
            [&panel](int position, std::string_view entry) { return object_list_display(panel, position, entry); });
    // Each pop-up is built with its list: its hooks and both commands come with the window that
    // holds them.
    if (g.attribute.ObjectListPopup != nullptr) {
        g.attribute.ObjectListPopup->set_open_hook(object_popup_string_to_list);
        g.attribute.ObjectListPopup->set_close_hook([&g, &doc, &ed, &panel, &program](gui::PopObject& popup) {
            // page_view() is asked for at each close rather than captured, so the hook uses the
            // program's current page view.
            object_popup_list_to_string(g, doc, program.page_view(), ed, panel, popup);
        });
        g.attribute.ObjectListPopup->set_window_hook(object_popup_window);
        program.commands.plug(CommandId::TypeInObjectList, [&g, &doc, &ed, &panel, &program] {
            choose_listed_object(g, doc, program.page_view(), ed, panel);
        });
        program.commands.plug(CommandId::CloseObjectList, [&g] { close_object_popup(g); });
    }
    if (g.main.ZoomPopup != nullptr) {
        g.main.ZoomPopup->set_open_hook(zoom_popup_string_to_list);
        g.main.ZoomPopup->set_close_hook(zoom_popup_list_to_string);
        g.main.ZoomPopup->set_window_hook(zoom_popup_window);
        program.commands.plug(CommandId::TypeZoom, [&g, &doc, &ed] { apply_zoom(g.main, doc, ed); });
        program.commands.plug(CommandId::CloseZoomList, [&g] { close_zoom_popup(g.main); });
    }
    // Runs after the hooks are set, whether or not the zoom pop-up exists.
    fill_zoom_list(g.main);
}

}  // namespace tivaro
