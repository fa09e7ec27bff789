#pragma once
// Going to another page (the page gadget and its two buttons) and the commands that only open
// or close a window.

namespace tivaro {

class Program;
struct Document;
struct Gadgets;

// The page gadget shows the document's CurrentPage (quietly: it is not a page typed by the user).
void show_page_number(Gadgets& g, const Document& doc);

// Plugs the handlers into the dispatch (app/dispatch.h); they work on the program.
void plug_page_commands(Program& program);

}  // namespace tivaro
