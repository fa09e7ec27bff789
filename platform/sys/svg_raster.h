#pragma once
// SVG drawings rasterised by the configured converter (rsvg-convert): out of the program's
// process, under the limits of its session, into a PNG picture in the SVG work folder that is
// handed to a reader and removed again. Nothing of the drawing is drawn in the program itself.

#include <functional>
#include <string>

#include "platform/sys/external_tool.h"
#include "platform/sys/status.h"
#include "platform/sys/tool_session.h"

namespace tivaro {

// Reads the picture file the converter wrote.
using RasterReader = std::function<Status(const std::string& picture_path)>;

// Has the converter rasterise the SVG file at that size and hands the picture to read; the
// picture file is removed afterwards whatever happens, and a picture left from an earlier run is
// never taken for this one. The result is read's; when the converter gave no picture, or a limit
// stopped it, the result names its reason or the limit instead.
Status rasterise_svg(const std::string& converter, const std::string& svg_path, const SvgRasterSize& size,
                     ToolSession* session, const RasterReader& read);

}  // namespace tivaro
