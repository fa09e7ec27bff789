#pragma once
// The "Add" commands and the "Object" window's tool buttons: text, line, rectangle, circle,
// ellipse and polyline are armed and then placed on the canvas; magnet lines and custom shapes
// are placed at once.

namespace tivaro {

class Program;

// Appends, places and selects a custom shape of kind 0..14 at (100, 100) on the current page;
// refused while another new object waits for its placement.
void create_custom_shape(Program& program, int kind);

// Plugs every creation command into the dispatch (app/dispatch.h); they work on the program.
void plug_create_commands(Program& program);

}  // namespace tivaro
