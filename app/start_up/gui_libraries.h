#pragma once
// The start and the end of the GUI layer: the back end that shows the program's windows.

#include <memory>
#include <string>

#include "platform/gui/back_end.h"

namespace tivaro {

struct GuiLibraries {
    // The back end for the program's windows; null when there is none.
    std::unique_ptr<gui::BackEnd> back_end;
    // Why there is none, for the user.
    std::string error;
};

// Opens the GTK back end on the user's display, taking GTK's own options out of the command
// line. The headless back end has no windows a user could see, so it is never the program's:
// without GTK in the build or without a display, there is no back end and error says why.
GuiLibraries open_gui_libraries(int& argc, char**& argv);

// Closes the back end (after the application is gone); safe when none was opened.
void close_gui_libraries(GuiLibraries& libraries);

}  // namespace tivaro
