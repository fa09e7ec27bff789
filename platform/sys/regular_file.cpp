#include "platform/sys/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace tivaro {

namespace {

// What a file that is not a regular file is, in the words of a refusal.
std::string not_a_file(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe (FIFO), not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

}  // namespace

FileDescriptor open_regular_file(const std::string& path, std::string& why)
{
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer. No controlling
    // terminal is taken should the name lead to one.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all: what it is says more than the system's cause.
        struct stat status {};
        why = ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) ? not_a_file(status.st_mode)
                                                                             : std::strerror(error);
        return file;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        why = std::strerror(errno);
        file.reset();
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        why = not_a_file(status.st_mode);
        file.reset();
        return file;
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
        file.reset();
    }
    return file;
}

Status check_regular_file(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return Status::failure("Cannot open " + path + ": " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Status::failure("Cannot open " + path + ": " + not_a_file(status.st_mode) + ".");
    }
    return Status::success();
}

}  // namespace tivaro
