#pragma once
// The PNG export: one page as an image of one pixel per point.

#include <string>

#include "platform/sys/status.h"

namespace tivaro {

// Writes page as a PNG image of PageWidth x PageHeight pixels (exchanged, with the page turned
// a quarter turn clockwise, for a landscape document) into file_name: the records of that page
// and those shown on every page, in table order, without any editing mark, over white that
// is opaque while OpaqueBackground is 1 and fully transparent while it is 0. The page image
// of the canvas is neither read nor changed. On failure (no memory for the image, a page size
// no image can take, a file that cannot be written) the result says why, and an existing file
// of that name is left as it was. The records are left exactly as they were.
Status export_png(int page, const std::string& file_name);

}  // namespace tivaro
