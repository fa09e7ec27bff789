#pragma once
// The settings: the values of the gadgets that carry a persistence ID, stored and loaded as a
// whole by the application; the Settings window's "Save", "Use" and "Cancel"; and the program
// switches that its check marks drive. HideRuler lives with the document (core/document.h)
// and HideBubbles with the canvas's bubbles (canvas/bubbles.h), which read them.

#include <string>

namespace tivaro {

struct Gadgets;
class Program;
struct Preferences;

// Loads the stored settings into their gadgets (the current store, or the persistent one when
// there is none) and carries them into the program's switches (its preferences, the ruler and
// the bubbles), the document unit of record 0, and page 1. Changes made by the load also reach
// their handlers through the input loop.
void apply_settings(Program& program);

// Gives the preferences' pattern folder its default, the program directory followed by
// "/Pattern", when the stored settings name none, and has it follow the Settings window's
// folder (of the gadgets given) from now on. Runs after apply_settings.
void settle_pattern_folder(const Gadgets& g, Preferences& preferences, const std::string& program_dir);

// Plugs the handlers of the Settings window and its menu item into the dispatch. The handlers
// work on the program.
void plug_settings_handlers(Program& program);

}  // namespace tivaro
