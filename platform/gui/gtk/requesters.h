#pragma once
// Message requesters as GTK dialogs, file requesters as file chooser dialogs, and the toolkit's
// own about and settings windows.

#include "platform/gui/requester.h"

namespace tivaro::gui::gtk {

// Shows the requester and waits for the answer: the 0-based index of the gadget chosen; closing
// the requester otherwise (Escape, the close gadget) chooses the last, the one that declines.
int run_message_requester(const MessageRequest& request);

// Shows the file chooser and waits for the choice.
FileSelection run_file_requester(const FileRequest& request);

void show_toolkit_about_dialog(Window* reference);
void show_toolkit_settings_dialog();

}  // namespace tivaro::gui::gtk
