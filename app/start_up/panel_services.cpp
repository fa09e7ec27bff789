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
    // The object list shows each row's five columns.
    if (ObjectList != nullptr)
        ObjectList->set_display_hook(
            [&panel](int position, std::string_view entry) { return object_list_display(panel, position, entry); });
    // Each pop-up is built with its list: its hooks and both commands come with the window that
    // holds them.
    if (ObjectListPopup != nullptr) {
        ObjectListPopup->set_open_hook(object_popup_string_to_list);
        ObjectListPopup->set_close_hook([&doc, &ed, &panel](gui::PopObject& popup) { object_popup_list_to_string(doc, ed, panel, popup); });
        ObjectListPopup->set_window_hook(object_popup_window);
        plug_handler(CommandId::TypeInObjectList, [&doc, &ed, &panel] { choose_listed_object(doc, ed, panel); });
        plug_handler(CommandId::CloseObjectList, close_object_popup);
    }
    if (ZoomPopup != nullptr) {
        ZoomPopup->set_open_hook(zoom_popup_string_to_list);
        ZoomPopup->set_close_hook(zoom_popup_list_to_string);
        ZoomPopup->set_window_hook(zoom_popup_window);
        plug_handler(CommandId::TypeZoom, [&doc, &ed] { apply_zoom(doc, ed); });
        plug_handler(CommandId::CloseZoomList, close_zoom_popup);
    }
    fill_zoom_list();
}

}  // namespace tivaro
