#pragma once
// The project and loading commands: "Save as...", "Open...", "Import..." and the SVG command.

namespace tivaro {

class Program;

// Plugs the handlers into the dispatch (app/dispatch.h). Call on the built application; the
// handlers work on the program.
void plug_project_commands(Program& program);

}  // namespace tivaro
