#pragma once
// Going to another page (the page gadget and its two buttons) and the commands that only open
// or close a window.

namespace tivaro {

class Program;

// Plugs the handlers into the dispatch (app/dispatch.h); they work on the program.
void plug_page_commands(Program& program);

}  // namespace tivaro
