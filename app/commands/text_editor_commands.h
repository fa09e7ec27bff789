#pragma once
// The text editor window: opened on the selected object, its text and its font written into that
// object as they change (its other choices are bound fields, app/panel/attribute_bindings.h).

namespace tivaro {

// Plugs the handlers into the dispatch (app/dispatch.h).
void plug_text_editor_commands();

}  // namespace tivaro
