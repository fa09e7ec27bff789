#include "platform/sys/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/regular_file.h"

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// Hands the bytes of the file from, piece by piece, to write, which returns an empty text or
// why it could not take them. Every failure keeps the system's own reason.
template <typename Write>
Status copy_bytes(const std::string& from, Write write)
{
    std::string why;
    FileDescriptor file = open_regular_file(from, why);
    if (file.get() < 0) {
        return Status::failure("Cannot read " + from + ": " + why);
    }
    const int fd = file.get();
    std::array<char, 65536> buffer{};
    Status status;
    while (status) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno != EINTR) {
                status = Status::failure("Cannot read " + from + ": " + std::strerror(errno));
            }
            continue;
        }
        if (std::string failed = write(buffer.data(), static_cast<std::size_t>(n)); !failed.empty()) {
            status = Status::failure(std::move(failed));
        }
    }
    return status;
}

// The folder part of a path ("." for a bare name) and the name in it.
std::pair<std::string, std::string> folder_and_name(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A folder that others may write into (the temporary folder, a group's folder): any name in it
// may be a link that someone else planted, pointing at a file of the user's.
bool shared_folder(const struct stat& folder)
{
    return folder.st_uid != ::geteuid() || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Opens the file to be written. In a folder of the user's own, an existing file is replaced (a
// link of the user's is followed, as the user made it). In a shared folder the file is made
// anew, never through a link and readable by the user alone: a plain file of the user's own by
// that name is removed first; anything else of that name (a link, another user's file) is left
// as it is and the copy refused.
int open_for_copy(const std::string& to, std::string& why)
{
    const auto [folder, name] = folder_and_name(to);
    const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat folder_info {};
    if (dir < 0 || ::fstat(dir, &folder_info) != 0) {
        why = "Cannot write " + to + ": " + std::strerror(errno);
        if (dir >= 0) {
            ::close(dir);
        }
        return -1;
    }
    int out = -1;
    if (!shared_folder(folder_info)) {
        out = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } else {
        constexpr int Attempts = 3;
        for (int attempt = 0; attempt < Attempts && out < 0; ++attempt) {
            out = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (out >= 0 || errno != EEXIST) {
                break;
            }
            struct stat existing {};
            if (::fstatat(dir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
                (!S_ISREG(existing.st_mode) || existing.st_uid != ::geteuid())) {
                why = "Cannot write " + to + ": " + folder +
                      " is a folder others can write into, and the name is taken by " +
                      (S_ISLNK(existing.st_mode) ? "a link" : "something not of yours") + ", which was left as it is.";
                ::close(dir);
                return -1;
            }
            ::unlinkat(dir, name.c_str(), 0);
            errno = EEXIST;
        }
    }
    if (out < 0) {
        why = "Cannot write " + to + ": " + std::strerror(errno);
    }
    ::close(dir);
    return out;
}

}  // namespace

Status copy_file(const std::string& from, const std::string& to)
{
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) {
        return Status::failure("Cannot read " + from + ": " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Status::failure("Cannot read " + from + ": it is not a file");
    }
    std::error_code ec;
    if (fs::exists(to, ec) && fs::equivalent(from, to, ec)) {
        return Status::success();
    }
    std::string why;
    const int out = open_for_copy(to, why);
    if (out < 0) {
        return Status::failure(why);
    }
    Status status = copy_bytes(from, [&](const char* bytes, std::size_t size) -> std::string {
        while (size > 0) {
            const ssize_t w = ::write(out, bytes, size);
            if (w < 0 && errno != EINTR) {
                return "Cannot write " + to + ": " + std::strerror(errno);
            }
            if (w > 0) {
                bytes += w;
                size -= static_cast<std::size_t>(w);
            }
        }
        return {};
    });
    if (::close(out) != 0 && status) {
        status = Status::failure("Cannot write " + to + ": " + std::strerror(errno));
    }
    return status;
}

Status read_file_bytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    return copy_bytes(path, [&](const char* piece, std::size_t size) {
        bytes.append(piece, size);
        return std::string();
    });
}

Status copy_into(const std::string& from, ReplacementFile& to)
{
    return copy_bytes(
        from, [&](const char* bytes, std::size_t size) { return to.write(bytes, size) ? std::string() : to.error(); });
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
