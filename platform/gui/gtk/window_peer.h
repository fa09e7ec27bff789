#pragma once
// Windows as GTK top-level windows: the keyboard of the whole window (command keys, raw keys for
// drawing areas), positions kept by window ID, close requests, pointers and dropped files.

#include <gtk/gtk.h>

#include "platform/gui/window.h"

namespace tivaro::gui::gtk {

// The window's GTK window, or null while it has none.
GtkWindow* gtk_window_of(const Window* window);

// A Ctrl or left Shift released while another window was active is reported as released before
// an event whose modifier state shows the key up, so that no key stays held for the canvas.
void deliver_missed_releases(Window& window, guint state);

}  // namespace tivaro::gui::gtk
