#include "platform/sys/file_ops.h"

#include <filesystem>
#include <system_error>

namespace tivaro {

namespace fs = std::filesystem;

Status copy_file(const std::string& from, const std::string& to)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) {
        return Status::failure("Cannot copy " + from + ": " +
                               (ec ? ec.message() : std::string("not a file")));
    }
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) {
        return Status::success();
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        return Status::failure("Cannot copy " + from + " to " + to + ": " + ec.message());
    }
    return Status::success();
}

Status delete_tree(const std::string& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        return Status::failure("Cannot delete " + path + ": " + ec.message());
    }
    return Status::success();
}

Status delete_files_with_prefix(const std::string& folder, std::string_view prefix)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory) {
            return Status::success();
        }
        return Status::failure("Cannot read the folder " + folder + ": " + ec.message());
    }
    Status status;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || entry.is_directory(ec)) {
            continue;
        }
        if (!fs::remove(entry.path(), ec) && ec) {
            status = Status::failure("Cannot delete " + entry.path().string() + ": " + ec.message());
        }
    }
    return status;
}

}  // namespace tivaro
