/*
 * Runs the configured converter on an SVG file in its own process, under the session's options,
 * then hands the PNG it wrote to the caller's reader. The PNG is cleared from the SVG work folder
 * both before and after the run.
 */
#include "platform/sys/svg_raster.h"

#include <filesystem>

#include "platform/sys/file_ops.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

constexpr const char* RasterName = "temp.png";

}  // namespace

Status rasterise_svg(const std::string& converter, const std::string& svg_path, const SvgRasterSize& size,
                     ToolSession* session, const RasterReader& read)
{
    std::string error;
    const auto folder = work_folder(WorkFolder::Svg, &error);
    if (!folder) {
        return Status::failure(error);
    }
    const std::string raster = (*folder / RasterName).string();
    // Clears any picture an earlier run left, so a converter that writes nothing cannot hand an
    // old file to read.
    delete_files_with_prefix(folder->string(), RasterName);
    ProcessOptions options = options_in(session);
    options.errors = ProcessOutput::capture();
    const ProcessResult converted = run_process(svg2png_arguments(converter, svg_path, raster, size), options);
    // A picture cut short by a limit is never taken.
    Status result = converted.limit == ProcessResult::Limit::None ? read(raster) : Status::failure({});
    delete_files_with_prefix(folder->string(), RasterName);
    // A failed read keeps its own message unless the converter itself failed, whose reason then
    // replaces it.
    if (!result && !converted.succeeded()) {
        result.message = converted.reason();
    }
    return result;
}

}  // namespace tivaro
