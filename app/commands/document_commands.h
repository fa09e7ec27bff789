#pragma once
// The commands on the selected object and the document as a whole: delete, move to another
// page, turning by 45 degrees, the every-page and fixed flags, duplicate, "New...", tables, the
// end and the cancel of a polyline entry, and the PNG background switch.

namespace tivaro {

class Program;

// Plugs every handler into the dispatch (app/dispatch.h); they work on the program.
void plug_document_commands(Program& program);

}  // namespace tivaro
