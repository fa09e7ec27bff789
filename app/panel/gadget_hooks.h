#pragma once
// The hooks that gadgets call directly, without a return ID: the pop-up lists of the zoom and
// the object list, and the object list's display. install_panel_services fills them in; the
// gadgets call through this table at the moment they need a hook, so a hook filled in after
// the build takes effect at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/popup.h"

namespace tivaro {

struct GadgetHooks {
    // Pop-up opening (string to list; false keeps it closed), closing with a choice (list to
    // string) and its window set-up. Empty: opens, writes nothing, sets up nothing.
    std::function<bool(gui::PopObject&)> zoom_popup_string_to_list;
    std::function<void(gui::PopObject&)> zoom_popup_list_to_string;
    std::function<void(gui::PopObject&)> zoom_popup_window;
    std::function<bool(gui::PopObject&)> object_popup_string_to_list;
    std::function<void(gui::PopObject&)> object_popup_list_to_string;
    std::function<void(gui::PopObject&)> object_popup_window;
    // The five columns of an object-list row. Empty: the row's entry in the first column.
    std::function<std::vector<std::string>(int position, std::string_view entry)> object_list_display;
};

GadgetHooks& gadget_hooks();

// Gives a pop-up the hooks named by these members of the table, each looked up when it runs.
using PopupOpenHook = std::function<bool(gui::PopObject&)>;
using PopupHook = std::function<void(gui::PopObject&)>;
void attach_popup_hooks(gui::PopObject& popup, PopupOpenHook GadgetHooks::*string_to_list,
                        PopupHook GadgetHooks::*list_to_string, PopupHook GadgetHooks::*window);

}  // namespace tivaro
