#pragma once
// The running program: builds the GUI, runs the start-up steps, loads the file named on the
// command line, then runs the one input loop until the user quits, and tears the GUI down.

#include <functional>
#include <optional>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/back_end.h"
#include "platform/gui/settings_store.h"

namespace tivaro {

struct MainWindowGadgets;
class Program;
struct Preferences;

struct RunOptions {
    // Where the settings and window places are kept; the user's own folders when not given.
    std::optional<gui::SettingsLocations> settings;
    // Called once the start-up is done, just before the input loop (tests attach their driver).
    std::function<void(gui::Application&)> started;
};

// Runs the program on the back end; file is loaded at start when given. Expects main's
// preparations: the page image, the icon paths, the catalog and the localised labels. The
// program outlives the run: the run's handlers work on it, and it keeps what the run left.
// Returns 1 when the user has quit and the GUI is gone.
int run_application(Program& program, gui::BackEnd& back_end, const std::optional<std::string>& file,
                    const RunOptions& options = {});

// The quit handling of the input loop (ID -1): asks "Should the program really quit ?" while
// ConfirmQuit is set. True when the program is to end.
bool confirm_quit(const MainWindowGadgets& main, const Preferences& preferences);

}  // namespace tivaro
