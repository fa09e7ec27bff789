#pragma once
// The two tool palettes close themselves after a command unless the user keeps them open
// ("automatically close" off in the settings).

namespace tivaro {

struct Gadgets;

// Close the "Tools" (or "Object") window unless keep is set (the preference KeepToolWindows,
// app/start_up/program.h).
void show_tools_window(const Gadgets& g, int keep);
void show_object_window(const Gadgets& g, int keep);

}  // namespace tivaro
