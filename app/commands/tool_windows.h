#pragma once
// The two tool palettes close themselves after a command unless the user keeps them open
// ("automatically close" off in the settings).

namespace tivaro {

// 1 keeps the "Object" and "Tools" windows open after their commands; the settings set it.
inline int KeepToolWindows = 1;

// Close the "Tools" (or "Object") window unless keep is set.
void show_tools_window(int keep);
void show_object_window(int keep);

}  // namespace tivaro
