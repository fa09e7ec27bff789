#pragma once
// The SVG drawings behind a document's pictures rasterised again for a file output: at the file's
// resolution and the size each is drawn at, by the configured converter, out of the program's
// process and under the limits of the output's session. A drawing that cannot be rasterised is
// drawn from its picture, and the output tells why afterwards.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/decoded_picture.h"
#include "platform/sys/tool_session.h"
#include "render/picture_surfaces.h"

namespace tivaro {

class SvgRasters final : public DrawingRasters {
public:
    // At least 300 pixels an inch, as printers want them; more where the output asks for more.
    SvgRasters(std::string converter, ToolSession* session, double resolution = 300.0);

    double resolution() const override { return resolution_; }
    const DecodedPicture* raster(const DecodedPicture& picture, double factor) override;

    // One line for each drawing that could not be rasterised again (the file and the reason),
    // unless the user stopped the converter; empty when every drawing was.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    struct Made {
        PictureRef raster;
        double factor = 0.0;
        bool failed = false;
    };

    PictureRef rasterise(const DecodedPicture& picture, double factor, std::string& why);

    std::string converter_;
    ToolSession* session_;
    double resolution_;
    std::map<std::uint64_t, Made> made_;  // by the serial of the picture
    std::vector<PictureRef> retired_;     // rasters since made larger
    std::vector<std::string> failures_;
};

}  // namespace tivaro
