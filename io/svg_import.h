#pragma once
// SVG drawings enter the document as pictures: the configured converter rasterises the file into
// the work folder, and the picture is loaded from there into a record.

#include <string>

namespace tivaro {

// Rasterises the SVG file and loads the picture into record index (its fill pixels and their
// size, nothing else). Returns 0 when the picture was loaded, non-zero otherwise; the record is
// then as it was, and why (when given) says what the converter reported, or which limit stopped
// it, if anything.
int import_svg(const std::string& svg_path, int index, std::string* why = nullptr);

}  // namespace tivaro
