#pragma once
// The document export: a range of pages written into one PDF or PostScript file, or into EPS or
// SVG files of one page each.

#include <functional>
#include <string>
#include <vector>

#include "core/document.h"
#include "platform/sys/status.h"

namespace tivaro {

class DrawingRasters;

// Format codes of export_document.
inline constexpr int ExportPdf = 0;
inline constexpr int ExportEps = 1;
inline constexpr int ExportSvg = 2;         // SVG 1.2
inline constexpr int ExportPostScript = 3;  // plain PostScript, as printing sends it

// What to export: the file, its format code, the resolution code of the parts that must be
// rasterised (0 96, 1 200, 2 300, 3 600 pixels per inch; any other code keeps cairo's default
// of 300) and the pages first_page..last_page.
struct ExportRequest {
    std::string file_name;
    int format = ExportPdf;
    int resolution_code = 2;  // 300 pixels per inch
    int first_page = 1;
    int last_page = 1;
    // Where the pictures of SVG drawings are rasterised again for the file (none: they are drawn
    // from the pictures the page shows); it must outlive the call.
    DrawingRasters* drawing_rasters = nullptr;
};

// Told the progress of an export (0 to 100); an empty one is told nothing.
using ExportProgress = std::function<void(int percent)>;

// Writes the pages of the request's range of the document in its format, one page of the file
// per page of the range, into the files export_file_names gives: on each page, the records of
// that page and those shown on every page, in table order, without any editing mark. A landscape document is laid out across a landscape
// sheet. Tells progress from 0 to 100 across the records of each page, and 0 after each page.
// The files are complete when the call succeeds. On failure (a first page after the last page,
// an unknown format, a page size no file can take, a file that cannot be written) the result
// says why, and no file is left behind in place of one that existed.
// The records are left exactly as they were.
Status export_document(const Document& doc, const ExportRequest& request, const ExportProgress& progress = {});

// The files an export writes. A PDF or PostScript file holds all pages of the range; an EPS or
// SVG file is drawn by its viewers as one page with one bounding box, so several pages go into
// a file each, the page number put before the extension: flyer.svg for pages 1 and 2 gives
// flyer-1.svg and flyer-2.svg. A single page keeps the plain name.
std::vector<std::string> export_file_names(const ExportRequest& request);

}  // namespace tivaro
