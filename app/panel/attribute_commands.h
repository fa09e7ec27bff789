#pragma once
// The commands of the attribute panel: the colour-assignment pages, patterns and picture effect,
// the transformation sliders, the typed geometry values, the line styles, and
// "Attribute..." and "Linestyle..." that open the "Attribute" window. Each takes a changed
// gadget into the selected object and redraws the page.

namespace tivaro {

class Program;

// Plugs every handler into the dispatch (app/dispatch.h); they work on the program.
void plug_attribute_commands(Program& program);

}  // namespace tivaro
