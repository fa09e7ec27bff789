#include "app/start_up/panel_services.h"

#include "app/commands/dispatch.h"
#include "app/commands/zoom.h"
#include "app/panel/gadget_hooks.h"
#include "app/panel/object_list.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"

namespace tivaro {

void install_panel_services(Program& program)
{
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    GadgetHooks& hooks = gadget_hooks();
    hooks.object_popup_string_to_list = object_popup_string_to_list;
    hooks.object_popup_list_to_string = [&doc, &ed](gui::PopObject& popup) { object_popup_list_to_string(doc, ed, popup); };
    hooks.object_popup_window = object_popup_window;
    hooks.object_list_display = object_list_display;
    hooks.zoom_popup_string_to_list = zoom_popup_string_to_list;
    hooks.zoom_popup_list_to_string = zoom_popup_list_to_string;
    hooks.zoom_popup_window = zoom_popup_window;

    // Each pop-up is built with its list: both commands come with the window that holds them.
    if (ObjectListPopup != nullptr) {
        plug_handler(CommandId::TypeInObjectList, [&doc, &ed] { choose_listed_object(doc, ed); });
        plug_handler(CommandId::CloseObjectList, close_object_popup);
    }
    if (ZoomPopup != nullptr) {
        plug_handler(CommandId::TypeZoom, apply_zoom);
        plug_handler(CommandId::CloseZoomList, close_zoom_popup);
    }
    fill_zoom_list();
}

}  // namespace tivaro
