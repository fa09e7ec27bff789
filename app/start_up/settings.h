#pragma once
// The settings: the values of the gadgets that carry a persistence ID, stored and loaded as a
// whole by the application; the Settings window's "Save", "Use" and "Cancel"; and the program
// switches that its check marks drive. HideRuler lives with the document (core/document.h)
// and HideBubbles with the canvas's bubbles (canvas/bubbles.h), which read them.

#include <string>

#include "app/commands/document_commands.h"
#include "app/commands/tool_windows.h"

namespace tivaro {

// 1: start-up opens the "Tools" and "Object" windows.
inline int AutoOpenToolWindows = 0;
// 1: "Quit..." asks first. Set to 1 when a run starts, like ConfirmDelete
// (app/document_commands.h). KeepToolWindows and the palettes' closing are in app/tool_windows.h.
inline int ConfirmQuit = 1;

// Loads the stored settings into their gadgets (the current store, or the persistent one when
// there is none) and carries them into the switches above, the document unit of record 0, and
// page 1. Changes made by the load also reach their handlers through the input loop.
void apply_settings();

// Gives the pattern folder its default, the program directory followed by "/Pattern", when the
// stored settings name none, and has the pattern requesters follow the Settings window's
// folder from now on. Runs after apply_settings.
void settle_pattern_folder(const std::string& program_dir);

// Plugs the handlers of the Settings window and its menu item into the dispatch, and has the
// commands' tool-window seams follow KeepToolWindows.
void plug_settings_handlers();

}  // namespace tivaro
