/*
 * Opens the one back end the program can show windows with, or records for the user why there is
 * none. Closing simply drops it.
 */
#include "app/start_up/gui_libraries.h"

#if TIVARO_WITH_GTK
#include "platform/gui/gtk/gtk_back_end.h"
#endif

namespace tivaro {

GuiLibraries open_gui_libraries([[maybe_unused]] int& argc, [[maybe_unused]] char**& argv)
{
    GuiLibraries libraries;
#if TIVARO_WITH_GTK
    try {
        // Only a DisplayError becomes the error text; any other exception leaves this function.
        libraries.back_end = std::make_unique<gui::GtkBackEnd>(&argc, &argv);
    } catch (const gui::DisplayError& e) {
        libraries.error = e.what();
    }
#else
    libraries.error = "This build of Tivaro has no GTK back end, so it cannot show its windows.";
#endif
    return libraries;
}

void close_gui_libraries(GuiLibraries& libraries)
{
    libraries.back_end.reset();
}

}  // namespace tivaro
