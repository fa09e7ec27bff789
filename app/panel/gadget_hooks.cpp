/*
 * Holds the single table of gadget hooks and wires pop-ups to it by member pointer. Each pop-up
 * hook reads its table entry at the moment it fires, not when it is attached.
 */
#include "app/panel/gadget_hooks.h"

namespace tivaro {

GadgetHooks& gadget_hooks()
{
    // Function-local static, built on the first call, so every caller and every attached pop-up
    // reaches the same table.
    static GadgetHooks hooks;
    return hooks;
}

void attach_popup_hooks(gui::PopObject& popup, PopupOpenHook GadgetHooks::*string_to_list,
                        PopupHook GadgetHooks::*list_to_string, PopupHook GadgetHooks::*window)
{
    popup.set_open_hook([string_to_list](gui::PopObject& p) {
        const auto& hook = gadget_hooks().*string_to_list;
        return hook ? hook(p) : true;
    });
    popup.set_close_hook([list_to_string](gui::PopObject& p) {
        if (const auto& hook = gadget_hooks().*list_to_string)
            hook(p);
    });
    popup.set_window_hook([window](gui::PopObject& p) {
        if (const auto& hook = gadget_hooks().*window)
            hook(p);
    });
}

}  // namespace tivaro
