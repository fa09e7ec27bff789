#pragma once
// The error requesters of the application, over the main window: those of the input loop's
// commands with one "Ok" gadget (catalog text 188), and those that tell why a file or a value
// was refused with one "OK" gadget.

#include <string>

namespace tivaro {

struct MainWindowGadgets;
namespace gui {
class Window;
}

void show_error_requester(const MainWindowGadgets& main, const std::string& text);

// An "Error !" requester with one "OK" gadget; lines separated by "\n". The text is shown as it
// stands: "\033c" at the start of a line centres it (error_requester_text builds one).
void show_error(const MainWindowGadgets& main, const std::string& message);
// The same over another of the program's windows (the one a refused value was typed in), which
// has the keyboard again once the requester is answered.
void show_error_over(const MainWindowGadgets& main, gui::Window* window, const std::string& message);

// A requester that tells the user something that is no error, under the title "Information",
// with one "OK" gadget; lines separated by "\n".
void show_notice(const MainWindowGadgets& main, const std::string& message);

// The GUI speaks UTF-8; a text that is not UTF-8 is taken as the document's Windows-1252.
std::string gui_text(const std::string& text);

}  // namespace tivaro
