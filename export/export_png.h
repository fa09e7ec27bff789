#pragma once
// The PNG export: one page as an image of one pixel per point.

#include <string>

#include "core/document.h"
#include "platform/sys/status.h"

namespace tivaro {

// What to export as PNG: the file, the page, and whether the white background is opaque (1) or
// fully transparent (0).
struct PngExportRequest {
    std::string file_name;
    int page = 1;
    int opaque_background = 1;
};

// Writes the request's page of the document as a PNG image of PageWidth x PageHeight pixels
// (exchanged, with the page turned a quarter turn clockwise, for a landscape document) into its
// file: the records of that page and those shown on every page, in table order, without any editing
// mark, over the white background the request asks for. The page image of the canvas is neither
// read nor changed. On failure (no memory for the image, a page size no image can take, a file that
// cannot be written) the result says why, and an existing file of that name is left as it was.
// The records are left exactly as they were.
Status export_png(const Document& doc, const PngExportRequest& request);

}  // namespace tivaro
