/*
 * Maps each WorkFolder to a named folder inside the current work root, creating it on demand, and
 * stages replacements for it. A StagingFolder makes a hidden folder beside the work folders with
 * mkdtemp. The caller fills it, then commit() exchanges it with the work folder. The destructor
 * removes whatever path_ still names, so staged files that were never committed go with their
 * holder.
 */
#include "platform/sys/work_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/sys/work_root.h"

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// Indexed by the WorkFolder value, so the order here must follow the enum's order: Save maps to
// "s", Pictures to "pictures".
constexpr std::array<const char*, 6> WorkFolderNames = {"s", "l", "office", "doc", "svg", "pictures"};

const char* folder_name(WorkFolder folder)
{
    return WorkFolderNames[static_cast<std::size_t>(folder)];
}

}  // namespace

fs::path work_root()
{
    return current_work_root().path();
}

fs::path work_folder_path(WorkFolder folder)
{
    const fs::path root = work_root();
    // An empty root stays empty rather than turning into a bare relative folder name.
    return root.empty() ? root : root / folder_name(folder);
}

std::optional<fs::path> work_folder(WorkFolder folder, std::string* error)
{
    const WorkRoot& root = current_work_root();
    if (!root.valid()) {
        if (error != nullptr) {
            *error = root.error();
        }
        return std::nullopt;
    }
    const fs::path path = root.path() / folder_name(folder);
    std::error_code ec;
    // An already existing folder is not an error here; the is_directory check then confirms what
    // the path names.
    fs::create_directory(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        if (error != nullptr) {
            *error = "Cannot create the work folder " + path.string() + ": " +
                     (ec ? ec.message() : std::string("not a folder"));
        }
        return std::nullopt;
    }
    return path;
}

StagingFolder::StagingFolder(WorkFolder folder) : folder_(folder)
{
    std::string error;
    if (!work_folder(folder, &error)) {
        error_ = error;
        return;
    }
    // For WorkFolder::Load the pattern is <root>/.l-XXXXXX, so the staging folder lies in the same
    // root as its target, where commit() can rename it into place.
    std::string pattern = (work_root() / ("." + std::string(folder_name(folder)) + "-XXXXXX")).string();
    // mkdtemp rewrites the X characters in place, so it needs a writable, null-terminated copy of
    // the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        error_ = "Cannot create a folder in " + work_root().string() + ": " + std::strerror(errno);
        return;
    }
    path_ = buffer.data();
}

StagingFolder::~StagingFolder()
{
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

Status StagingFolder::commit()
{
    if (path_.empty()) {
        return Status::failure(error_);
    }
    const fs::path target = work_folder_path(folder_);
    // Swap the two folders in one step; the previous contents then sit at path_ and go with it.
    if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        std::error_code ec;
        fs::remove_all(path_, ec);
        // Clearing path_ leaves the destructor nothing more to remove.
        path_.clear();
        return Status::success();
    }
    const int swap_error = errno;
    std::error_code ec;
    // ENOENT with no target means there was no previous work folder, so a plain rename moves the
    // staged one in.
    if (swap_error == ENOENT && !fs::exists(target, ec)) {
        if (std::rename(path_.c_str(), target.c_str()) == 0) {
            path_.clear();
            return Status::success();
        }
    } else if (swap_error == EINVAL || swap_error == ENOSYS) {
        // A file system without the exchange: move the old folder aside, then the new one in.
        const fs::path aside = path_.string() + ".old";
        if (std::rename(target.c_str(), aside.c_str()) == 0) {
            if (std::rename(path_.c_str(), target.c_str()) == 0) {
                fs::remove_all(aside, ec);
                path_.clear();
                return Status::success();
            }
            const int move_error = errno;
            // Tries to put the previous folder back under its own name before reporting the failed
            // move.
            std::rename(aside.c_str(), target.c_str());
            return Status::failure("Cannot replace the work folder " + target.string() + ": " +
                                   std::strerror(move_error));
        }
    }
    // Reached on any other exchange error, a failed plain rename or a failed move aside; it
    // reports the exchange's errno.
    return Status::failure("Cannot replace the work folder " + target.string() + ": " + std::strerror(swap_error));
}

}  // namespace tivaro
