#pragma once
// SVG drawings enter the document as pictures: the configured converter rasterises the file into
// the work folder, and the picture is read from there into a record.

#include <string>

#include "core/object_record.h"
#include "io/import_result.h"

namespace tivaro {

// Rasterises the SVG file with the request's converter and reads the picture into the record
// with the request's picture reader (its fill pixels and their size, nothing else). Returns 0
// when the picture was read, non-zero otherwise; the record is then as it was, and why (when
// given) says what the converter reported, or which limit stopped it, if anything.
int import_svg(const std::string& svg_path, ObjectRecord& record, const ReadRequest& request,
               std::string* why = nullptr);

}  // namespace tivaro
