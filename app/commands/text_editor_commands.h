#pragma once
// The text editor window: opened on the selected object, its text and its font written into that
// object as they change (its other choices are bound fields, app/panel/attribute_bindings.h).

namespace tivaro {

class Program;

// Plugs the handlers into the dispatch (app/dispatch.h); they work on the program.
void plug_text_editor_commands(Program& program);

}  // namespace tivaro
