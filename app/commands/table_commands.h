#pragma once
// The "Tabel" window: a table of cells made from its four strings.

namespace tivaro {

// Plugs the handlers of the "Tabel" window into the dispatch (app/dispatch.h).
void plug_table_commands();

}  // namespace tivaro
