#pragma once
// The "Polyline" window during a polyline entry: "Create" ends the entry, the close gadget
// cancels it, and the two cycles choose how the next vertices join.

namespace tivaro {

// Plugs the handlers of the "Polyline" window into the dispatch (app/dispatch.h).
void plug_polyline_commands();

}  // namespace tivaro
