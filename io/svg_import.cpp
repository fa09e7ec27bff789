#include "io/svg_import.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "platform/sys/svg_raster.h"
#include "platform/sys/svg_size.h"

namespace tivaro {

namespace {

// The most pixels the picture of a drawing is given for the page image: an A0 page at one pixel
// a point has eight million. A larger drawing is drawn from fewer pixels on the screen; the file
// outputs rasterise it again at their own resolution.
constexpr double MaxScreenPixels = 16.0 * 1024 * 1024;
constexpr double MaxScreenSide = 16384.0;

// The drawings the file outputs can rasterise again keep their bytes with the picture; a file
// larger than this (no drawing that is not a map of a country or an attack is) keeps none, and
// is drawn from its picture there too.
constexpr std::uintmax_t MaxKeptDrawingBytes = 64ull * 1024 * 1024;

// The picture size for a drawing of that many points: one pixel a point, at least one pixel a
// side, fewer where the drawing is larger than any page image shows.
SvgRasterSize screen_raster(const SvgSize& size)
{
    const double reduce = std::min({1.0, std::sqrt(MaxScreenPixels / (size.width * size.height)),
                                    MaxScreenSide / std::max(size.width, size.height)});
    const auto side = [reduce](double points) {
        return static_cast<int>(std::clamp(std::round(points * reduce), 1.0, MaxScreenSide));
    };
    return {side(size.width), side(size.height)};
}

// The drawing's bytes, unless it cannot be read or is too large to keep.
std::optional<std::string> read_drawing(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    std::string block(64 * 1024, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MaxKeptDrawingBytes) {
            return std::nullopt;
        }
    }
    return in.bad() ? std::nullopt : std::optional<std::string>(std::move(bytes));
}

}  // namespace

SvgImport import_svg(const std::string& svg_path, ObjectRecord& record, const ReadRequest& request)
{
    SvgImport result;
    // The drawing as it is now: its own size is read from it, and it stays with the picture for
    // the file outputs, which rasterise it again.
    SvgDrawing drawing;
    drawing.path = svg_path;
    const std::optional<std::string> bytes = read_drawing(svg_path);
    // A drawing that gives no size of its own is measured by the converter, at one pixel a point.
    std::optional<SvgSize> own_size;
    SvgRasterSize raster;
    if (bytes) {
        drawing.bytes = *bytes;
        own_size = svg_own_size(drawing.bytes);
        if (own_size) {
            raster = screen_raster(*own_size);
        }
    }
    drawing.fills_pixels = own_size.has_value();
    drawing.zoom = raster.zoom;
    int width = 0;
    int height = 0;
    result.status = rasterise_svg(
        request.tools[ExternalTool::Svg2png], svg_path, raster, request.session, [&](const std::string& picture) {
            Status read = bytes && request.read_drawing_picture ? request.read_drawing_picture(picture, record, drawing)
                                                                : request.read_picture(picture, record);
            if (read && record.fill_pixels) {
                width = record.fill_pixels->width();
                height = record.fill_pixels->height();
            }
            return read;
        });
    if (result.status && (width <= 0 || height <= 0)) {
        result.status = Status::failure("The SVG file " + svg_path + " gives a picture without pixels.");
    }
    if (!result.status) {
        return result;
    }
    // Over a picture of the size asked for, the drawing has its own size; otherwise one pixel of
    // the picture is a point.
    result.width = own_size ? own_size->width : width;
    result.height = own_size ? own_size->height : height;
    return result;
}

}  // namespace tivaro
