#include "platform/sys/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tivaro {

namespace {

// The folder part of a path, "." for a bare name.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    if (slash == 0) {
        return "/";
    }
    return path.substr(0, slash);
}

// The permissions a new file gets from the user's umask.
mode_t new_file_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Bytes gathered before they are written.
constexpr std::size_t BufferSize = 64 * 1024;

}  // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target))
{
    if (target_.empty()) {
        error_ = "No file name was given";
        return;
    }
    // Hidden, so that a file manager does not show the half-written file.
    std::string name = folder_of(target_) + "/.tivaro-XXXXXX";
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        fail("Cannot write " + target_ + " (no new file can be made in " + folder_of(target_) + ")",
             errno);
        return;
    }
    temp_ = std::move(name);
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
    }
}

void ReplacementFile::fail(const std::string& what, int error_number)
{
    if (error_.empty()) {
        error_ = what + ": " + std::strerror(error_number);
    }
}

bool ReplacementFile::write(const void* data, std::size_t size)
{
    if (fd_ < 0 || !error_.empty()) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return buffer_.size() < BufferSize || flush();
}

bool ReplacementFile::flush()
{
    const unsigned char* bytes = buffer_.data();
    std::size_t size = buffer_.size();
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail("Cannot write " + target_, errno);
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    buffer_.clear();
    return true;
}

Status ReplacementFile::commit()
{
    if (fd_ < 0 || !error_.empty()) {
        return Status::failure(error_.empty() ? "The file " + target_ + " is already closed" : error_);
    }
    if (!flush()) {
        return Status::failure(error_);
    }
    struct stat existing {};
    const mode_t mode = ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? static_cast<mode_t>(existing.st_mode & 07777)
                            : new_file_mode();
    if (::fchmod(fd_, mode) != 0) {
        fail("Cannot set the permissions of " + target_, errno);
    } else if (::fsync(fd_) != 0) {
        fail("Cannot write " + target_, errno);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail("Cannot write " + target_, errno);
    }
    if (error_.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail("Cannot replace " + target_, errno);
    }
    if (!error_.empty()) {
        return Status::failure(error_);
    }
    committed_ = true;
    return Status::success();
}

}  // namespace tivaro
