#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <system_error>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/app_services.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/work_folder.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// Where the picture a record names lies: an absolute path as it is, a path with folders relative
// to the program directory, a bare name in the files of the project opened last.
fs::path picture_source(std::string_view stored)
{
    if (stored.starts_with('/')) {
        return fs::path(stored);
    }
    if (stored.find('/') != std::string_view::npos) {
        return fs::path(program_directory()) / stored;
    }
    return work_folder_path(WorkFolder::Load) / stored;
}

// The work folder "s" for one save: emptied of anything an interrupted save left, and removed
// with everything in it when the save ends, however it ends.
class SaveFolder {
public:
    SaveFolder()
    {
        delete_tree(work_folder_path(WorkFolder::Save).string());
        if (auto path = work_folder(WorkFolder::Save, &error_)) {
            path_ = *path;
        }
    }
    ~SaveFolder() { delete_tree(work_folder_path(WorkFolder::Save).string()); }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    fs::path path_;
    std::string error_;
};

// A name beside the archive that no file has yet: the archiver builds the new archive there.
// It ends in ".lzh" so that no LHA program adds an extension of its own.
fs::path temporary_archive_name(const fs::path& archive)
{
    const fs::path folder = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
    for (int n = 0;; ++n) {
        const fs::path candidate = folder / ("." + archive.filename().string() + "." +
                                             std::to_string(::getpid()) + "-" + std::to_string(n) + ".lzh");
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
            return fs::absolute(candidate, ec);
        }
    }
}

bool write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// The pictures of the objects, copied into the save folder. Each picture file travels once, under
// its own file name; a different picture file of the same name travels under a name of its own
// ("a-2.png"), so that every object gets its own picture back when the project is opened.
class PictureMembers {
public:
    explicit PictureMembers(fs::path folder) : folder_(std::move(folder)) {}

    void take(std::string_view stored)
    {
        if (stored.size() <= 1 || names_.contains(stored) ||
            std::find(missing_.begin(), missing_.end(), stored) != missing_.end()) {
            return;
        }
        const fs::path source = picture_source(stored);
        std::error_code ec;
        const fs::path key = fs::weakly_canonical(source, ec);
        if (const auto known = by_source_.find(ec ? source : key); known != by_source_.end()) {
            names_.emplace(stored, known->second);
            return;
        }
        const std::string member = free_name(picture_file_part(stored));
        if (member.empty() || !copy_file(source.string(), (folder_ / member).string())) {
            missing_.emplace_back(stored);
            return;
        }
        used_.insert(member);
        by_source_.emplace(ec ? source : key, member);
        names_.emplace(stored, member);
    }

    const PictureNames& names() const { return names_; }
    const std::vector<std::string>& missing() const { return missing_; }

private:
    std::string free_name(std::string_view name) const
    {
        if (name.empty() || !used_.contains(std::string(name))) {
            return std::string(name);
        }
        const std::size_t dot = name.rfind('.');
        const std::string_view stem = dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string_view extension = name.substr(stem.size());
        for (int n = 2;; ++n) {
            std::string candidate = std::string(stem) + "-" + std::to_string(n) + std::string(extension);
            if (!used_.contains(candidate)) {
                return candidate;
            }
        }
    }

    fs::path folder_;
    PictureNames names_;
    std::map<fs::path, std::string> by_source_;
    std::set<std::string> used_ = {RecordFileName};
    std::vector<std::string> missing_;
};

// Packs the files of the save folder into a new archive and puts it in the place of `name`.
Status pack_archive(const fs::path& folder, const std::string& name)
{
    const std::string tool = app_services().tool_path(ExternalTool::Lha);
    std::vector<std::string> members;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        members.push_back(entry.path().filename().string());
    }
    std::sort(members.begin(), members.end());

    const fs::path target(name);
    const fs::path temporary = temporary_archive_name(target);
    ProcessOptions options;
    options.output = ProcessOutput::null();
    options.errors = ProcessOutput::null();
    options.working_directory = folder.string();
    const ProcessResult result = run_process(lha_add_arguments(tool, temporary.string(), members), options);
    const auto size = fs::file_size(temporary, ec);
    if (!result.succeeded() || ec || size == 0) {
        fs::remove(temporary, ec);
        if (!result.started) {
            return Status::failure(result.message);
        }
        return Status::failure("The archiver \"" + tool + "\" could not write the archive" +
                               (result.message.empty() ? std::string(".") : ": " + result.message));
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Status::failure("Cannot write " + name + ": " + ec.message());
    }
    return Status::success();
}

}  // namespace

bool save_project(const std::string& name)
{
    const BusyPointer busy;
    const auto fail = [&](const std::string& why) {
        app_services().show_error(error_requester_text({"I can't save the project !", why}));
        return false;
    };
    const SaveFolder folder;
    if (folder.path().empty()) {
        return fail(folder.error());
    }

    PictureMembers pictures(folder.path());
    for (int i = 1; i <= ObjectCount; ++i) {
        app_services().set_progress(
            static_cast<int>((100.0f / static_cast<float>(ObjectCount)) * static_cast<float>(i)));
        ObjectRecord& object = ObjectTable[static_cast<std::size_t>(i)];
        if (object.deleted != 0) {
            continue;
        }
        if (object.text_content[0] == '\0') {
            set_text(object.text_content, " ");
        }
        pictures.take(text_of(object.fill_picture));
        pictures.take(text_of(object.line_picture));
    }

    const PageSizeText page = {app_services().page_width_text(), app_services().page_height_text()};
    const std::string record_file = write_record_file(
        std::span<const ObjectRecord>(ObjectTable).subspan(1, static_cast<std::size_t>(ObjectCount)), page,
        ObjectTable[0].landscape, pictures.names());
    if (!write_file(folder.path() / RecordFileName, record_file)) {
        return fail("Cannot write the record file in " + folder.path().string() + ".");
    }
    if (const Status packed = pack_archive(folder.path(), name); !packed) {
        return fail(packed.message);
    }
    if (!pictures.missing().empty()) {
        std::string list;
        for (const auto& path : pictures.missing()) {
            list += (list.empty() ? "" : ", ") + path;
        }
        app_services().show_error(
            error_requester_text({"The project was saved without these pictures,", "which could not be read:", list}));
    }
    return true;
}

}  // namespace tivaro
