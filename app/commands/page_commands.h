#pragma once
// Going to another page (the page gadget and its two buttons) and the commands that only open
// or close a window.

namespace tivaro {

// Plugs the handlers into the dispatch (app/dispatch.h).
void plug_page_commands();

}  // namespace tivaro
