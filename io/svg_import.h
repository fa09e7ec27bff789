#pragma once
// SVG drawings enter the document as pictures: the configured converter rasterises the file into
// the work folder, and the picture is read from there into a record. The picture keeps the
// drawing, so that the file outputs can rasterise it again at their own resolution.

#include <string>

#include "core/object_record.h"
#include "io/import_result.h"
#include "platform/sys/status.h"

namespace tivaro {

// What an SVG import gave: whether the record took the picture (and if not, why: what the
// converter reported, which limit stopped it or why the picture could not be read), and the
// drawing's own size in points, which the picture's pixels cover.
struct SvgImport {
    Status status;
    double width = 0.0;
    double height = 0.0;
};

// Rasterises the SVG file with the request's converter, at one pixel a point of the drawing's
// own size (fewer for a drawing of more than a page would ever need), and reads the picture into
// the record with the request's picture reader: its fill pixels and their size, nothing else. On
// failure the record is as it was.
SvgImport import_svg(const std::string& svg_path, ObjectRecord& record, const ReadRequest& request);

}  // namespace tivaro
