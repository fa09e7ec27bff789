#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/cell_group.h"
#include "core/document.h"
#include "core/file_name.h"
#include "core/text_field.h"
#include "io/error_text.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "io/svg_import.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/work_folder.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// The archiver's messages of the last opening, for whoever needs to find out why one failed.
constexpr const char* ArchiverLogName = "Kestrana1.debug";

// Unpacks the archive into the staging folder; the archiver's output goes to the log folder.
// What it may write there is capped, so that an archive that unpacks to gigabytes is refused.
Status unpack_archive(const std::string& tool, const std::string& name, const fs::path& folder, ToolSession* session)
{
    std::error_code ec;
    if (!fs::is_regular_file(name, ec)) {
        return Status::failure("There is no file " + name + ".");
    }
    ProcessOptions options = options_in(session);
    fs::create_directories(log_directory(), ec);
    options.output = ec ? ProcessOutput::null() : ProcessOutput::file((log_directory() / ArchiverLogName).string());
    options.errors = ProcessOutput::capture();
    // Archivers that unpack into the current folder find themselves in the right place too.
    options.working_directory = folder.string();
    options.watched_folder = folder.string();
    const ProcessResult result =
        run_process(lha_extract_arguments(tool, fs::absolute(name, ec).string(), folder.string()), options);
    if (!result.started || result.limit != ProcessResult::Limit::None) {
        return Status::failure(result.message);
    }
    if (!result.succeeded()) {
        return Status::failure("The archive " + name + " is damaged or is no project archive:\n" + result.reason());
    }
    return Status::success();
}

// A picture the project names must be a plain file of the unpacked archive, if it is there at all.
Status check_picture(const fs::path& folder, std::string_view name)
{
    if (name.size() <= 1) {
        return Status::success();
    }
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder / name, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return Status::failure("The picture \"" + std::string(name) + "\" of the project is not a plain file.");
    }
    return Status::success();
}

// The pictures a project's objects name that its archive does not hold, each once, in the order
// they were met. (A member that is there but no picture stays as quiet as it was: its record
// keeps its name and travels on when saved.)
class PicturesLeftOut {
public:
    void note(std::string_view name, const fs::path& folder)
    {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(folder / name, ec)) ||
            std::find(names_.begin(), names_.end(), name) != names_.end()) {
            return;
        }
        names_.emplace_back(name);
        lines_ += "\n" + std::string(name) + ": it is not in the archive";
    }

    // The notice told once the project is open; empty when nothing was left out.
    std::string notice(const std::string& project) const
    {
        if (names_.empty()) {
            return {};
        }
        return "The project " + project + " has been opened, without " +
               (names_.size() == 1 ? std::string("one of its pictures:")
                                   : std::to_string(names_.size()) + " of its pictures:") +
               lines_;
    }

private:
    std::vector<std::string> names_;
    std::string lines_;
};

void load_pictures(ObjectRecord& object, const ReadRequest& request, const fs::path& folder, PicturesLeftOut& left_out)
{
    const std::string_view fill = text_of(object.fill_picture);
    if (fill.size() > 1) {
        const std::string path = (folder / fill).string();
        const Status read =
            has_extension(fill, ".svg") ? import_svg(path, object, request).status : request.read_picture(path, object);
        if (!read) {
            left_out.note(fill, folder);
        }
    }
    const std::string_view line = text_of(object.line_picture);
    if (line.size() > 1 && !request.read_line_picture((folder / line).string(), object)) {
        left_out.note(line, folder);
    }
}

// The highest group number at the start of a type word ("12kasten", "3+kasten") of the document
// record and the records read, kept within the groups' range; 0 for none.
int highest_cell_group(const ObjectRecord& document_record, const ImportRecords& records, int count)
{
    long highest = 0;
    for (int i = 0; i <= count; ++i) {
        const char* word = i == 0 ? document_record.type_word : records[i].type_word;
        char* end = nullptr;
        const long group = std::strtol(word, &end, 10);
        if (end != word) {
            highest = std::max(highest, group);
        }
    }
    return static_cast<int>(std::min<long>(highest, MaxCellGroup));
}

// Reads the record file of the project unpacked into the staging folder; nullopt with the
// reason in why when it is not a readable project.
std::optional<RecordFile> read_unpacked_record_file(const std::string& name, const StagingFolder& staging,
                                                    std::string& why)
{
    const fs::path record_path = staging.path() / RecordFileName;
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(fs::symlink_status(record_path, ec))) {
        in.open(record_path, std::ios::binary);
    }
    if (!in.is_open()) {
        why = "The archive " + name + " holds no project (no \"" + RecordFileName + "\").";
        return std::nullopt;
    }
    // Its size tells at once a file that no project can have; the reader also stops at the
    // first byte too many.
    if (const std::uintmax_t size = fs::file_size(record_path, ec); !ec && size > max_record_file_bytes()) {
        why = "The record file of " + name + " holds " + size_text(size) + ", more than the " +
              size_text(max_record_file_bytes()) + " of a project of " + std::to_string(MaxObjects) + " objects.";
        return std::nullopt;
    }
    try {
        RecordFile file = read_record_file(in);
        for (const ObjectRecord& object : file.objects) {
            for (const std::string_view picture : {text_of(object.fill_picture), text_of(object.line_picture)}) {
                if (const Status plain = check_picture(staging.path(), picture); !plain) {
                    why = plain.message;
                    return std::nullopt;
                }
            }
        }
        return file;
    } catch (const RecordFileError& error) {
        why = error.what();
        return std::nullopt;
    }
}

ImportResult refused_project(const std::string& why)
{
    return refused_import(error_requester_text({"I can't open the project !", why}));
}

}  // namespace

ImportResult read_project(const std::string& name, const ReadRequest& request)
{
    if (const Status file = check_regular_file(name); !file) {
        return refused_project(file.message);
    }
    StagingFolder staging(WorkFolder::Load);
    if (!staging.valid()) {
        return refused_project(staging.error());
    }
    if (const Status unpacked = unpack_archive(request.tools[ExternalTool::Lha], name, staging.path(), request.session);
        !unpacked) {
        return refused_project(unpacked.message);
    }
    return read_unpacked_project(staging, name, request);
}

ImportResult read_unpacked_project(StagingFolder& staging, const std::string& name, const ReadRequest& request)
{
    std::string why;
    std::optional<RecordFile> file = read_unpacked_record_file(name, staging, why);
    if (!file) {
        return refused_project(why);
    }

    // The pictures come from the unpacked files before they replace those of the open document:
    // an opening stopped on the way (a converter ended by the user) leaves both as they were.
    ImportResult result;
    PicturesLeftOut left_out;
    const int count = static_cast<int>(file->objects.size());
    const float steps = static_cast<float>(count + 2);
    for (int r = 1; r <= count; ++r) {
        request.progress(static_cast<int>((100.0f / steps) * static_cast<float>(r + 1)));
        ObjectRecord& object = result.records[r];
        object = std::move(file->objects[static_cast<std::size_t>(r - 1)]);
        load_pictures(object, request, staging.path(), left_out);
    }
    if (request.session != nullptr && request.session->over()) {
        return refused_project(request.session->why());
    }
    // From here on nothing can fail: the project's files become the work folder that the
    // pictures were loaded from (and that saving copies them from again).
    if (const Status committed = staging.commit(); !committed) {
        return refused_project(committed.message);
    }
    // A project without objects leaves the page size as it was.
    if (count > 0) {
        result.page_size = file->page;
    }
    result.count = count;
    result.doc_page_count = highest_cell_group(request.document_record, result.records, count);
    result.selected = count;
    result.notice = left_out.notice(name);
    return result;
}

}  // namespace tivaro
