#pragma once
// The handlers of the commands the main window and the "Size" window carry out themselves (the
// mouse action and the page sizes), and the plugging of every command group's handlers.

namespace tivaro {

class Program;

// Plugs the mouse-action handler, the page-size handlers and the handlers of the command groups
// (creating, pictures, output, projects, attributes, document, tables, polylines, pages, the text
// editor) into the dispatch (app/dispatch.h). The Settings window's handlers are plugged apart
// (plug_settings_handlers). Call after install_notifications, on the built application; the
// handlers work on the program, which must outlive them.
void plug_gui_handlers(Program& program);

}  // namespace tivaro
