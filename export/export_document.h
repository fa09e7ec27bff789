#pragma once
// The document export: a range of pages written into one PDF, EPS, SVG or PostScript file.

#include <string>

#include "platform/sys/status.h"

namespace tivaro {

// Format codes of export_document.
inline constexpr int ExportPdf = 0;
inline constexpr int ExportEps = 1;
inline constexpr int ExportSvg = 2;          // SVG 1.2
inline constexpr int ExportPostScript = 3;   // plain PostScript, as printing sends it

// Writes the pages ExportFirstPage..ExportLastPage into file_name in the format given by its
// code, one page of the file per page of the range: on each, the records of that page and
// those shown on every page, in table order, without any editing mark. A landscape document is
// laid out across a landscape sheet. resolution_code chooses the resolution of the parts
// that must be rasterised (0 96, 1 200, 2 300, 3 600 pixels per inch; any other code keeps
// cairo's default of 300). Moves the Export window's gauge from 0 to 100 across the records of
// each page, back to 0 after each page.
// The file is complete when the call succeeds. On failure (a first page after the last page,
// an unknown format, a page size no file can take, a file that cannot be written) the result
// says why, and no file is left behind in place of one that existed.
// The records are left exactly as they were.
Status export_document(const std::string& file_name, int format, int resolution_code);

}  // namespace tivaro
