#pragma once
// Reading exported files back with the real tools a user's other programs would use: qpdf and
// poppler for PDF, ghostscript for PostScript and EPS, xmllint and rsvg-convert for SVG,
// pngcheck and cairo for PNG. Every tool runs from an argument vector.

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/cairo_holders.h"

namespace tivaro::test {

struct ToolRun {
    bool ok = false;     // ran and ended with exit code 0
    std::string output;  // standard output followed by standard error
};

// Runs the tool and collects what it printed.
ToolRun run_tool(const std::vector<std::string>& argv);

// The folder under build/test-output where exported files are kept for a person to look at.
std::filesystem::path export_output_dir();

// A PNG file read into an image surface (its status tells whether it could be read).
SurfaceHolder read_png(const std::filesystem::path& file);

// A rasterised page as it looks on paper: read, and laid over white (the files draw no white
// page of their own, so what no object covers is transparent).
SurfaceHolder read_page_on_paper(const std::filesystem::path& file);

// Every page of an exported file rasterised at 72 pixels per inch, one PNG per page, named
// <prefix>-<n>.png beside the file: pdftoppm for PDF, ghostscript for PostScript and EPS (on
// sheets of the given size: an EPS file names none), rsvg-convert for SVG (a file holds one page).
// Empty when the tool failed.
std::vector<std::filesystem::path> rasterise_pages(const std::filesystem::path& file, int format,
                                                   const std::string& prefix, double sheet_width = 595.0,
                                                   double sheet_height = 842.0);

// A one-page EPS file rasterised by ghostscript at 72 pixels per inch on a page of its own
// bounding box (-dEPSCrop), as <prefix>.png beside it; empty when the tool failed.
std::filesystem::path rasterise_eps_cropped(const std::filesystem::path& file, const std::string& prefix);

// The number of pages pdfinfo reads from a PDF file, and its page size in points.
struct PdfInfo {
    int pages = -1;
    double width = 0.0;
    double height = 0.0;
};
PdfInfo pdf_info(const std::filesystem::path& file);

// The bounding boxes (x0, y0, x1, y1 in points, from the bottom left) that ghostscript's bbox
// device finds, one per page.
struct BoundingBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};
std::vector<BoundingBox> ghostscript_bounding_boxes(const std::filesystem::path& file);

}  // namespace tivaro::test
