#pragma once
// The file an export writes: cairo's output goes into a ReplacementFile, so a failed export
// leaves an existing file of that name as it was.

#include <cairo.h>

#include <string>

#include "platform/sys/replacement_file.h"
#include "render/picture_surfaces.h"

namespace tivaro {

// cairo's write function over a ReplacementFile (the closure).
cairo_status_t write_to_output_file(void* closure, const unsigned char* data, unsigned int length);

// What went wrong with an export to file_name: the file's own error when it has one, else
// cairo's status.
Status export_failure(const ReplacementFile& file, cairo_status_t status);

// Why an export to file_name fails when pictures could not be drawn into it (it would lack them),
// naming them; success when none was missed.
Status missed_pictures_failure(const std::string& file_name, const MissedPictures& missed);

}  // namespace tivaro
