#pragma once
// The "Tabel" window: a table of cells made from its four strings.

namespace tivaro {

class Program;

// Plugs the handlers of the "Tabel" window into the dispatch (app/dispatch.h); they work on the program.
void plug_table_commands(Program& program);

}  // namespace tivaro
