#pragma once
// The "Polyline" window during a polyline entry: "Create" ends the entry, the close gadget
// cancels it, and the two cycles choose how the next vertices join.

namespace tivaro {

class Program;

// Plugs the handlers of the "Polyline" window into the dispatch (app/dispatch.h); they work on
// the program.
void plug_polyline_commands(Program& program);

}  // namespace tivaro
