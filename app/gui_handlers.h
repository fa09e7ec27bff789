#pragma once
// The handlers of the commands the main window and the "Size" window carry out themselves: the
// mouse action and the page sizes. The other commands' handlers come with their own stages.

namespace tivaro {

// Plugs the mouse-action handler and the page-size handlers into the dispatch (app/dispatch.h).
// Call after install_notifications, on the built application.
void plug_gui_handlers();

}  // namespace tivaro
