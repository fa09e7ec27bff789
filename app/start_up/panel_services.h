#pragma once
// Puts the object list and the zoom to work on the built application: every render refreshes
// the list, the list its columns, the two pop-ups their hooks, and their return IDs (122, 123, 200, 201) their
// handlers. Call after install_notifications.

namespace tivaro {

class Program;

// The pop-ups' choices and handlers work on the program, which must outlive them.
void install_panel_services(Program& program);

}  // namespace tivaro
