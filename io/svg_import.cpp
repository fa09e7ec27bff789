#include "io/svg_import.h"

#include <filesystem>

#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

namespace {

constexpr const char* RasterName = "temp.png";

}  // namespace

int import_svg(const std::string& svg_path, ObjectRecord& record, const ReadRequest& request, std::string* why)
{
    const auto folder = work_folder(WorkFolder::Svg);
    if (!folder) {
        return -1;
    }
    const std::string raster = (*folder / RasterName).string();
    // A picture left by an earlier run must never be taken for this file's.
    delete_files_with_prefix(folder->string(), RasterName);
    const std::string& tool = request.tools[ExternalTool::Svg2png];
    ProcessOptions options = options_in(request.session);
    options.errors = ProcessOutput::capture();
    const ProcessResult converted = run_process(svg2png_arguments(tool, svg_path, raster), options);
    // A picture cut short by a limit is never taken.
    const int result = converted.limit == ProcessResult::Limit::None ? request.read_picture(raster, record) : -1;
    delete_files_with_prefix(folder->string(), RasterName);
    if (result != 0 && why != nullptr && !converted.succeeded()) {
        *why = converted.reason();
    }
    return result;
}

}  // namespace tivaro
