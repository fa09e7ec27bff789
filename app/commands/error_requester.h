#pragma once
// The error requesters of the input loop's commands: the text as it stands, one "Ok" gadget
// (catalog text 188), over the main window.

#include <string>

namespace tivaro {

void show_error_requester(const std::string& text);

}  // namespace tivaro
