/*
 * Puts up the application's requesters over one of its windows through the toolkit's App. When no
 * App exists, each call does nothing. show_error_over and show_notice pass the message through
 * gui_text, so the toolkit always gets UTF-8.
 */
#include "app/commands/error_requester.h"

#include "app/start_up/catalog.h"
#include "app/windows/gadgets.h"
#include "core/charset.h"

namespace tivaro {

void show_error_requester(const MainWindowGadgets& main, const std::string& text)
{
    // The button text comes from the catalog here, unlike the fixed "OK" below, and the text is
    // handed over without gui_text.
    if (main.App)
        main.App->request(main.MainWindow, get_string(TextId::Ok), text);
}

void show_error(const MainWindowGadgets& main, const std::string& message)
{
    show_error_over(main, main.MainWindow, message);
}

void show_error_over(const MainWindowGadgets& main, gui::Window* window, const std::string& message)
{
    if (main.App)
        main.App->request(window, "OK", gui_text(message));
}

void show_notice(const MainWindowGadgets& main, const std::string& message)
{
    if (main.App)
        main.App->request(main.MainWindow, "OK", gui_text(message), "Information");
}

std::string gui_text(const std::string& text)
{
    // A text that is already valid UTF-8 is returned as it stands; only other text goes through
    // to_utf8.
    return is_valid_utf8(text) ? text : to_utf8(text);
}

}  // namespace tivaro
