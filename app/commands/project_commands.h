#pragma once
// The project and loading commands: "Save as...", "Open...", "Import..." and the SVG command.

namespace tivaro {

// Plugs the handlers into the dispatch (app/dispatch.h). Call on the built application.
void plug_project_commands();

}  // namespace tivaro
