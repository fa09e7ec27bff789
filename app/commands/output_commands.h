#pragma once
// The output commands: the "Export" and print windows with their page ranges, the export of a
// page range to PDF, EPS or SVG, printing through a PostScript file, the PNG export of the
// current page, the about box and the toolkit's own about and settings windows.

#include "core/document.h"

namespace tivaro {

// The highest page any object of the document is on (deleted objects included), at least 1: the
// top of the page sliders of both windows.
int highest_used_page(const Document& doc);

class Program;

// Plugs the handlers into the dispatch (app/dispatch.h). Call on the built application; the
// handlers work on the program.
void plug_output_commands(Program& program);

}  // namespace tivaro
