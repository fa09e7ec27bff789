#include "platform/sys/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "platform/sys/file_descriptor.h"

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
// name as long as the file system allows still leaves room for it. Six letters or digits follow.
constexpr std::string_view TempPrefix = ".tivaro-";
constexpr std::size_t TempLetters = 6;
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string temp_name_in(const std::string& folder, std::string_view letters)
{
    return folder + "/" + std::string(TempPrefix) + std::string(letters);
}

// Whether a name is one a writer gives its file while it places it: the prefix and exactly six
// letters or digits, as both the random names and the system's unique names have it.
bool is_temp_name(std::string_view name)
{
    return name.size() == TempPrefix.size() + TempLetters && name.starts_with(TempPrefix) &&
           name.find_first_not_of(Letters, TempPrefix.size()) == std::string_view::npos;
}

// Six letters or digits that no other writer is likely to pick at the same moment.
std::string random_letters()
{
    unsigned char bytes[TempLetters] = {};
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

struct CloseFolder {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Every writer holds an exclusive lock on its file from the moment it makes it until the file
// has its final name, and the system drops the lock when the writer dies: a temporary file whose
// lock can be taken belongs to a writer that was killed while it placed its file, and nobody
// else will ever remove it. Only regular files of the user's own with exactly a temporary name
// are touched; one that a live writer holds, or that was renamed away or made anew while it was
// looked at, stays.
void remove_abandoned_temps(const std::string& folder)
{
    const std::unique_ptr<DIR, CloseFolder> dir(::opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    const int at = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        struct stat seen {};
        if (!is_temp_name(name) || ::fstatat(at, name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            seen.st_uid != ::geteuid()) {
            continue;
        }
        // Not blocking: should the name become a pipe meanwhile, opening it must not wait.
        const FileDescriptor file(::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        const int fd = file.get();
        struct stat opened {};
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !same_file(opened, seen) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // The lock may have come free because its writer renamed the file onto its target; the
        // name then is gone, or (by a rare chance) another writer's. Writers never rename onto a
        // temporary name, so the name checked here is still the locked file when it is removed.
        struct stat now {};
        if (::fstatat(at, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && same_file(now, opened)) {
            ::unlinkat(at, name, 0);
        }
    }
}

// Makes a file of a unique temporary name in folder, for file systems that cannot make one
// without a name, and locks it. -1 when no file can be made.
int make_named_temp(const std::string& folder, std::string& name)
{
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        name = temp_name_in(folder, "XXXXXX");
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        // Until the lock is taken the file looks abandoned: another save's clean-up may take it
        // away, and then this writer finds it without a name and makes another.
        struct stat own {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &own) == 0 && own.st_nlink > 0)) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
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
    if (fd_ >= 0) {
        // Held until the file has its final name: the mark of a live writer. Where the file system
        // has no locks, the clean-up of other saves cannot take them either, and leaves the file.
        ::flock(fd_, LOCK_EX);
    } else if (no_unnamed_files(errno)) {
        std::string name;
        fd_ = make_named_temp(folder, name);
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
    // The name goes before the lock that keeps other saves from taking it.
    if (!committed_ && !temp_.empty()) {
        ::unlink(temp_.c_str());
    }
    if (fd_ >= 0) {
        ::close(fd_);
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
        const std::string name = temp_name_in(folder_of(file_), random_letters());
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
    Status placed = place();
    if (placed) {
        remove_abandoned_temps(folder_of(file_));
    }
    return placed;
}

Status ReplacementFile::commit_all(const std::vector<std::unique_ptr<ReplacementFile>>& files)
{
    std::set<std::string> folders;
    for (const auto& file : files) {
        if (Status placed = file->place(); !placed) {
            return placed;
        }
        folders.insert(folder_of(file->file_));
    }
    for (const std::string& folder : folders) {
        remove_abandoned_temps(folder);
    }
    return Status::success();
}

Status ReplacementFile::place()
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
    // All that can fail or take time is done: from here the file has a temporary name only for
    // as long as the rename takes, as a program killed meanwhile would leave that name behind.
    if (error_.empty() && temp_.empty()) {
        give_name();
    }
    if (error_.empty() && std::rename(temp_.c_str(), file_.c_str()) != 0) {
        fail("Cannot replace " + target_, errno);
    }
    if (!error_.empty()) {
        return Status::failure(error_);
    }
    committed_ = true;
    // Closed only now, which ends the lock that marks the temporary name as taken. The bytes are
    // on the disk already (fsync said so), so a late error here says nothing about them.
    ::close(fd_);
    fd_ = -1;
    return Status::success();
}

}  // namespace tivaro
