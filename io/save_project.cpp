#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <system_error>
#include <tuple>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "io/error_text.h"
#include "io/project_files.h"
#include "io/project_record_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/sys/regular_file.h"
#include "platform/sys/replacement_file.h"
#include "platform/sys/work_folder.h"

namespace tivaro {
namespace {

namespace fs = std::filesystem;

// The archive the archiver builds, in the work root beside the save folder: should the program
// die while it is written, it goes with the root.
constexpr const char* PackedName = "s.lzh";

// The archiver packs at least this fast, even on a slow machine under load: a large project
// gets this much more time than the tool limit.
constexpr std::uint64_t PackedBytesPerSecond = 4u << 20;

// Where the picture a record names lies: an absolute path as it is, a path with folders relative
// to the program directory, a bare name in the files of the project opened last, which this
// program keeps in its own work root.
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

// The work folder "s" for one save and the archive packed from it: emptied of anything an
// interrupted save left, and removed when the save ends, however it ends.
class SaveFolder {
public:
    SaveFolder()
    {
        const auto made = work_folder(WorkFolder::Save, &error_);
        if (!made) {
            return;
        }
        clear(*made);
        std::error_code ec;
        if (!fs::create_directory(*made, ec)) {
            error_ = "Cannot create the work folder " + made->string() + ": " + ec.message();
            return;
        }
        path_ = *made;
        archive_ = path_.parent_path() / PackedName;
    }
    ~SaveFolder()
    {
        if (!path_.empty()) {
            clear(path_);
        }
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& path() const { return path_; }
    const fs::path& archive() const { return archive_; }
    const std::string& error() const { return error_; }

private:
    static void clear(const fs::path& folder)
    {
        delete_tree(folder.string());
        delete_tree((folder.parent_path() / PackedName).string());
    }

    fs::path path_;
    fs::path archive_;
    std::string error_;
};

// The pictures of the objects, copied into the save folder. Each picture file travels once,
// under the name its record will hold; a different picture file of the same name travels under
// a name of its own ("a-2.png"), so that every object gets its own picture back when the project
// is opened.
class PictureMembers {
public:
    explicit PictureMembers(fs::path folder) : folder_(std::move(folder)) {}

    // Copies the picture a record names, unless it travels already: the document's copy of the
    // file where the record's picture has one (the bytes that were placed), else the file the
    // name leads to. A picture that cannot be read is noted; a copy that cannot be written fails
    // the save. When an earlier record of the same name shows other bytes (the file was placed
    // again after it changed), alias is set to a name of this record's own, which names() maps
    // to its picture's member: the record is to be written under it.
    Status take(std::string_view stored, const PictureRef& picture, std::string& alias)
    {
        alias.clear();
        if (stored.size() <= 1 || unreadable_.contains(stored)) {
            return Status::success();
        }
        const DocumentCopy* copy = document_copy_of(picture);
        const auto named = names_.find(stored);
        if (named != names_.end() && (copy == nullptr || copy_of_.at(named->first) == copy)) {
            return Status::success();
        }
        const fs::path source = copy != nullptr ? fs::path(copy->path()) : picture_source(stored);
        std::error_code ec;
        const fs::path key = fs::weakly_canonical(source, ec);
        std::string member;
        if (const auto known = by_source_.find(ec ? source : key); known != by_source_.end()) {
            member = known->second;
        } else {
            member = free_name(stored_field_text(picture_file_part(stored)));
            if (std::string why = unreadable_reason(source, member); !why.empty()) {
                if (copy != nullptr) {
                    why = std::string(stored) + ": the document's copy of it, " + why;
                }
                unreadable_.emplace(stored, why);
                return Status::success();
            }
            if (Status copied = copy_file(source.string(), (folder_ / member).string()); !copied) {
                return copied;
            }
            used_.insert(member);
            by_source_.emplace(ec ? source : key, member);
        }
        if (named == names_.end()) {
            names_.emplace(stored, member);
            copy_of_.emplace(std::string(stored), copy);
        } else {
            // Bytes no record file can hold in a name, so no stored name is ever taken for it.
            alias = "\x01" + std::to_string(++aliases_);
            names_.emplace(alias, member);
        }
        return Status::success();
    }

    const PictureNames& names() const { return names_; }
    // Why each picture that could not be copied could not be, by the name its record stores.
    const std::map<std::string, std::string, std::less<>>& unreadable() const { return unreadable_; }

private:
    // The document's copy of the file a picture was read from, where the picture is that file's
    // (not the raster of a drawing, whose record names the drawing).
    static const DocumentCopy* document_copy_of(const PictureRef& picture)
    {
        if (picture == nullptr || picture->source().drawing != nullptr) {
            return nullptr;
        }
        return picture->source().copy.get();
    }

    // Why the picture cannot be read, or nothing.
    static std::string unreadable_reason(const fs::path& source, const std::string& member)
    {
        if (member.empty()) {
            return source.string() + ": it has no file name";
        }
        std::string why;
        if (open_regular_file(source.string(), why).get() < 0) {
            return source.string() + ": " + why;
        }
        return {};
    }

    std::string free_name(const std::string& name) const
    {
        if (name.empty() || !used_.contains(name)) {
            return name;
        }
        const std::size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
        const std::string extension = name.substr(stem.size());
        for (int n = 2;; ++n) {
            std::string candidate = stem + "-" + std::to_string(n) + extension;
            if (!used_.contains(candidate)) {
                return candidate;
            }
        }
    }

    fs::path folder_;
    PictureNames names_;
    // The document's copy each stored name travels as (null: the file it names).
    std::map<std::string, const DocumentCopy*, std::less<>> copy_of_;
    int aliases_ = 0;
    std::map<fs::path, std::string> by_source_;
    std::set<std::string> used_ = {RecordFileName};
    std::map<std::string, std::string, std::less<>> unreadable_;
};

// A project must open again: no member may be larger than an opening unpacks, nor all of them
// together. The member that breaks a limit, or an empty text.
std::string over_the_limits(const fs::path& folder, const ToolLimits& limits, std::uint64_t& total)
{
    total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::uint64_t size = entry.file_size(ec);
        if (size > limits.file_bytes) {
            return "The picture \"" + entry.path().filename().string() + "\" is larger than " +
                   size_text(limits.file_bytes) + ", more than a project can hold.";
        }
        total += size;
    }
    if (total > limits.total_bytes) {
        return "The pictures together are larger than " + size_text(limits.total_bytes) +
               ", more than a project can hold.";
    }
    return {};
}

// Packs the files of the save folder into its archive with the configured archiver.
Status pack_archive(const std::string& tool, const SaveFolder& folder, std::uint64_t member_bytes, ToolSession* session)
{
    std::vector<std::string> members;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.path(), ec)) {
        members.push_back(entry.path().filename().string());
    }
    std::sort(members.begin(), members.end());

    ProcessOptions options = options_in(session);
    options.output = ProcessOutput::null();
    options.errors = ProcessOutput::capture();
    options.working_directory = folder.path().string();
    const std::chrono::seconds packing(member_bytes / PackedBytesPerSecond);
    options.time_limit += packing;
    if (session != nullptr) {
        session->extend_budget(packing);
    }
    // The archive holds no more than its members (and their headers): twice that is a runaway.
    options.file_size_limit = 2 * std::max(member_bytes, options.file_size_limit);
    const ProcessResult result = run_process(lha_add_arguments(tool, folder.archive().string(), members), options);
    if (!result.started) {
        return Status::failure(result.message);
    }
    const auto size = fs::file_size(folder.archive(), ec);
    if (!result.succeeded() || ec || size == 0) {
        return Status::failure("The archiver \"" + tool + "\" could not write the project:\n" +
                               (result.succeeded() ? std::string("it wrote no archive.") : result.reason()));
    }
    return Status::success();
}

std::string unreadable_lines(const PictureMembers& pictures)
{
    std::string lines;
    for (const auto& [stored, why] : pictures.unreadable()) {
        lines += (lines.empty() ? "" : "\n") + why;
    }
    return lines;
}

}  // namespace

Status save_project(Document& doc, const SaveRequest& request)
{
    const std::string& name = request.name;
    const auto fail = [&](const std::string& why) {
        return Status::failure(error_requester_text({"I can't save the project !", why}));
    };
    // The new archive has no name in the target's folder until it is whole; a folder that cannot
    // take it is told before any work is done.
    ReplacementFile target(name);
    if (!target.valid()) {
        return fail(target.error());
    }
    const SaveFolder folder;
    if (folder.path().empty()) {
        return fail(folder.error());
    }

    PictureMembers pictures(folder.path());
    // The records written under a picture name of their own: index, line picture or fill, name.
    std::vector<std::tuple<int, bool, std::string>> aliased;
    for (int i = 1; i <= doc.ObjectCount; ++i) {
        request.progress(static_cast<int>((100.0f / static_cast<float>(doc.ObjectCount)) * static_cast<float>(i)));
        ObjectRecord& object = doc.ObjectTable[static_cast<std::size_t>(i)];
        if (object.deleted != 0) {
            continue;
        }
        if (object.text_content[0] == '\0') {
            set_text(object.text_content, " ");
        }
        for (const bool line : {false, true}) {
            std::string alias;
            const Status taken = line ? pictures.take(text_of(object.line_picture), object.line_pixels, alias)
                                      : pictures.take(text_of(object.fill_picture), object.fill_pixels, alias);
            if (!taken) {
                return fail(taken.message);
            }
            if (!alias.empty()) {
                aliased.emplace_back(i, line, std::move(alias));
            }
        }
    }
    if (!pictures.unreadable().empty()) {
        return fail("These pictures cannot be read:\n" + unreadable_lines(pictures) + "\nNothing was saved; " + name +
                    " is as it was.");
    }

    std::span<const ObjectRecord> objects =
        std::span<const ObjectRecord>(doc.ObjectTable.first(static_cast<std::size_t>(doc.ObjectCount) + 1),
                                      static_cast<std::size_t>(doc.ObjectCount) + 1)
            .subspan(1);
    // Records written under a name of their own are written from copies: the document keeps its
    // names.
    std::vector<ObjectRecord> renamed;
    if (!aliased.empty()) {
        renamed.assign(objects.begin(), objects.end());
        for (const auto& [index, line, alias] : aliased) {
            ObjectRecord& object = renamed[static_cast<std::size_t>(index - 1)];
            set_text(line ? object.line_picture : object.fill_picture, alias);
        }
        objects = renamed;
    }
    const std::string record_file =
        write_record_file(objects, request.page, doc.ObjectTable[0].landscape, pictures.names());
    ReplacementFile records((folder.path() / RecordFileName).string());
    records.write(record_file.data(), record_file.size());
    if (const Status written = records.commit(); !written) {
        return fail(written.message);
    }
    std::uint64_t member_bytes = 0;
    if (const std::string too_large = over_the_limits(folder.path(), limits_of(request.session), member_bytes);
        !too_large.empty()) {
        return fail(too_large);
    }
    if (const Status packed = pack_archive(request.archiver, folder, member_bytes, request.session); !packed) {
        return fail(packed.message);
    }
    if (const Status copied = copy_into(folder.archive().string(), target); !copied) {
        return fail(copied.message);
    }
    if (const Status placed = target.commit(); !placed) {
        return fail(placed.message);
    }
    return Status::success();
}

}  // namespace tivaro
