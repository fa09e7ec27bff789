#pragma once
// The build phase of the application: the whole user interface made in one pass, before any
// notification exists and before any window opens. Start-up goes on with, in this order,
// install_notifications (app/notifications.h) and plug_gui_handlers (app/gui_handlers.h).

#include <memory>
#include <optional>
#include <string>

#include "platform/gui/application.h"
#include "platform/gui/back_end.h"

namespace tivaro {

class Program;

// Disposes the application with every window and gadget in it; the program it was built for
// returns its gadgets (app/windows/gadgets.h) to their empty value and forgets the folders its
// requesters chose.
struct DisposeApplication {
    void operator()(gui::Application* app) const;
    Program* program = nullptr;
};
using ApplicationOwner = std::unique_ptr<gui::Application, DisposeApplication>;

// The application's texts: title "Tivaro", the version string, copyright, author, the
// description (catalog text 75) and the base name "Tivaro" of the stored settings.
gui::ApplicationInfo application_info();

// Builds the application object `App` with its seventeen windows, all closed, in the order the
// program shows them, and fills the program's gadgets (app/windows/gadgets.h), which return to
// their empty value when the application is disposed. Reads IconPaths (filled by
// build_icon_paths), the menu tables and label arrays as localize_gui left them, and the page
// size of the program's document (the ranges of the position sliders). The canvas shows the
// program's document and tells the program's canvas observer. Settings and window places are
// kept where settings_locations says, or at the given locations.
ApplicationOwner build_application(Program& program, gui::BackEnd& back_end,
                                   std::optional<gui::SettingsLocations> locations = std::nullopt);

}  // namespace tivaro
