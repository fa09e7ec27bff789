#include "export/svg_rasters.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/sys/picture.h"
#include "platform/sys/svg_raster.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

// The most pixels a drawing is rasterised with for a file: an A3 page at 300 pixels an inch has
// 17 million. A drawing placed larger gets fewer pixels an inch, rather than the memory of a
// hundred photographs.
constexpr double MaxRasterPixels = 25'000'000.0;

// How much of factor a raster of the picture can have.
double feasible_factor(const DecodedPicture& picture, double factor)
{
    const double width = picture.width();
    const double height = picture.height();
    return std::min({factor, std::sqrt(MaxRasterPixels / (width * height)),
                     static_cast<double>(MaxPictureSide) / std::max(width, height)});
}

int scaled_side(int side, double factor)
{
    return std::max(1, static_cast<int>(std::ceil(side * factor - 1e-9)));
}

// True when the file still holds these bytes: the drawing is then converted from it, so that
// pictures it links beside it are found as they were.
bool file_holds(const std::string& path, const std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::string found(bytes.size() + 1, '\0');
    in.read(found.data(), static_cast<std::streamsize>(found.size()));
    return static_cast<std::size_t>(in.gcount()) == bytes.size() && found.compare(0, bytes.size(), bytes) == 0;
}

// A copy of the drawing's bytes in the SVG work folder, removed with its holder.
class DrawingCopy {
public:
    explicit DrawingCopy(const std::string& bytes)
    {
        const auto folder = work_folder(WorkFolder::Svg, &error_);
        if (!folder) {
            return;
        }
        const std::filesystem::path path = *folder / "drawing.svg";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error_ = "cannot write a copy of the drawing into " + folder->string();
            std::error_code ec;
            std::filesystem::remove(path, ec);
            return;
        }
        path_ = path.string();
    }
    ~DrawingCopy()
    {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove(path_, ec);
        }
    }
    DrawingCopy(const DrawingCopy&) = delete;
    DrawingCopy& operator=(const DrawingCopy&) = delete;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

// The raster of a drawing that was rasterised from its top-left corner, brought to the picture's
// pixels times the factor: cut at the right and bottom, or made up with transparent pixels.
PixelBuffer fit_pixels(const PictureFile& file, int width, int height)
{
    PixelBuffer pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    const int columns = std::min(width, file.width);
    for (int y = 0; y < std::min(height, file.height); ++y) {
        const auto from = file.pixels.begin() + static_cast<std::ptrdiff_t>(y) * file.width;
        std::copy(from, from + columns, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return pixels;
}

}  // namespace

SvgRasters::SvgRasters(std::string converter, ToolSession* session, double resolution)
    : converter_(std::move(converter)), session_(session), resolution_(std::max(300.0, resolution))
{
}

PictureRef SvgRasters::rasterise(const DecodedPicture& picture, double factor, std::string& why)
{
    const SvgDrawing& drawing = *picture.source().drawing;
    const int width = scaled_side(picture.width(), factor);
    const int height = scaled_side(picture.height(), factor);
    SvgRasterSize size;
    if (drawing.fills_pixels) {
        size = {width, height};
    } else {
        size.zoom = drawing.zoom * factor;
    }
    std::optional<DrawingCopy> copy;
    std::string path = drawing.path;
    if (!file_holds(drawing.path, drawing.bytes)) {
        copy.emplace(drawing.bytes);
        if (copy->path().empty()) {
            why = copy->error();
            return nullptr;
        }
        path = copy->path();
    }
    PictureRef raster;
    const Status made = rasterise_svg(converter_, path, size, session_, [&](const std::string& png) {
        PictureFile file = read_picture_file(png);
        if (file.outcome != PictureOutcome::Loaded) {
            return Status::failure(file.message);
        }
        PixelBuffer pixels = drawing.fills_pixels ? std::move(file.pixels) : fit_pixels(file, width, height);
        const int raster_width = drawing.fills_pixels ? file.width : width;
        const int raster_height = drawing.fills_pixels ? file.height : height;
        apply_picture_effect(pixels, drawing.effect.effect, drawing.effect.value);
        raster = make_picture(raster_width, raster_height, std::move(pixels));
        return Status::success();
    });
    if (!made) {
        why = made.message;
        return nullptr;
    }
    return raster;
}

const DecodedPicture* SvgRasters::raster(const DecodedPicture& picture, double factor)
{
    if (!picture.source().drawing || picture.width() <= 0 || picture.height() <= 0 || converter_.empty()) {
        return nullptr;
    }
    factor = feasible_factor(picture, factor);
    if (!(factor > 1.0)) {
        return nullptr;  // the picture has pixels enough
    }
    Made& made = made_[picture.serial()];
    const bool enough = made.raster && made.factor >= factor * (1.0 - 1e-6);
    if (enough || made.failed) {
        return made.raster.get();
    }
    std::string why;
    PictureRef raster = rasterise(picture, factor, why);
    if (!raster) {
        made.failed = true;
        if (session_ == nullptr || !session_->cancelled()) {
            failures_.push_back(picture.source().drawing->path + ": " + why);
        }
        return made.raster.get();
    }
    // A smaller raster drawn before stays for the file that holds it until the output ends.
    if (made.raster) {
        retired_.push_back(std::move(made.raster));
    }
    made.raster = std::move(raster);
    made.factor = factor;
    return made.raster.get();
}

}  // namespace tivaro
