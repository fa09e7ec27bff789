#include "platform/sys/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// Hands the bytes of the file from, piece by piece, to write, which returns an empty text or
// why it could not take them. Every failure keeps the system's own reason.
template <typename Write>
Status copy_bytes(const std::string& from, Write write)
{
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return Status::failure("Cannot read " + from + ": " + std::strerror(errno));
    }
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
        if (std::string why = write(buffer.data(), static_cast<std::size_t>(n)); !why.empty()) {
            status = Status::failure(std::move(why));
        }
    }
    ::close(fd);
    return status;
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
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        return Status::failure("Cannot write " + to + ": " + std::strerror(errno));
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
    return copy_bytes(from, [&](const char* bytes, std::size_t size) {
        return to.write(bytes, size) ? std::string() : to.error();
    });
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
