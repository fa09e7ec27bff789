#include "platform/sys/replacement_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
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

// Hidden, so that a file manager does not show a half-placed file, and short, so that a target
// name as long as the file system allows still leaves room for it.
constexpr const char* TempPrefix = "/.tivaro-";

// Six letters or digits that no other writer is likely to pick at the same moment.
std::string random_letters()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Without the system's random numbers, the clock: a clash only means another attempt.
        const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            bytes[i] = static_cast<unsigned char>(seed >> (i * 6));
        }
    }
    std::string text;
    for (const unsigned char b : bytes) {
        text.push_back(Letters[b % (sizeof Letters - 1)]);
    }
    return text;
}

// How many links in a row are followed before the chain counts as a loop, as the system's own
// limit.
constexpr int MaxLinks = 40;

// Whether the link may be followed: as the system's protection of shared folders has it, a
// link in a folder that everyone may write to and only owners may delete from (such as /tmp)
// is followed only when it is the user's own or the folder owner's, so that nobody can turn
// another user's save into a write over a file of that user's choosing.
bool may_follow(const struct stat& link, const std::string& folder)
{
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) {
        return false;
    }
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || dir.st_uid == link.st_uid;
}

// The file that saving to path writes: path itself, or the file its chain of symbolic links
// ends at (existing or not, as the shell's redirection would create it), so that the link stays
// a link and the file it points to is the one replaced. Empty, with error set, when the chain
// is a loop or a link may not be followed.
std::string file_behind_links(const std::string& path, std::string& error)
{
    std::string file = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat link {};
        if (::lstat(file.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return file;
        }
        const std::string folder = folder_of(file);
        if (!may_follow(link, folder)) {
            error = "Cannot write " + path + ": it is a link of another user in a shared folder";
            return {};
        }
        std::string to(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(file.c_str(), to.data(), to.size());
        if (length < 0 || static_cast<std::size_t>(length) >= to.size()) {
            error = "Cannot write " + path + ": its link " + file + " cannot be read";
            return {};
        }
        to.resize(static_cast<std::size_t>(length));
        file = to.starts_with('/') ? to : (folder == "/" ? "" : folder) + "/" + to;
    }
    error = "Cannot write " + path + ": " + std::strerror(ELOOP);
    return {};
}

// A file system that cannot make a file without a name says so with one of these.
bool no_unnamed_files(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

ReplacementFile::ReplacementFile(std::string target) : target_(std::move(target))
{
    if (target_.empty()) {
        error_ = "No file name was given";
        return;
    }
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        fail("Cannot write " + target_, EISDIR);
        return;
    }
    file_ = file_behind_links(target_, error_);
    if (file_.empty()) {
        return;
    }
    const std::string folder = folder_of(file_);
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd_ < 0 && no_unnamed_files(errno)) {
        std::string name = folder + TempPrefix + "XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            temp_ = std::move(name);
        }
    }
    if (fd_ < 0) {
        fail("Cannot write " + target_ + " (no new file can be made in " + folder + ")", errno);
    }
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

bool ReplacementFile::give_name()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string name = folder_of(file_) + TempPrefix + random_letters();
        // Through /proc any user may link the file; without /proc only a privileged one.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            temp_ = name;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    fail("Cannot write " + target_, errno);
    return false;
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
    const mode_t mode = ::stat(file_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? static_cast<mode_t>(existing.st_mode & 07777)
                            : new_file_mode();
    if (::fchmod(fd_, mode) != 0) {
        fail("Cannot set the permissions of " + target_, errno);
    } else if (::fsync(fd_) != 0) {
        fail("Cannot write " + target_, errno);
    }
    if (error_.empty() && temp_.empty()) {
        give_name();
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
        fail("Cannot write " + target_, errno);
    }
    if (error_.empty() && std::rename(temp_.c_str(), file_.c_str()) != 0) {
        fail("Cannot replace " + target_, errno);
    }
    if (!error_.empty()) {
        return Status::failure(error_);
    }
    committed_ = true;
    return Status::success();
}

}  // namespace tivaro
