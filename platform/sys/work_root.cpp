#include "platform/sys/work_root.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/sys/file_descriptor.h"
#include "platform/sys/paths.h"

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// How often a root is made again when another program took the one just made away.
constexpr int RootAttempts = 10;

const WorkRoot* root_in_use = nullptr;

int open_folder_at(int at, const char* name)
{
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// How a private folder may be reached: only as a folder of its own, or also through a symbolic
// link of this user's (a cache moved to another disk and linked into place).
enum class Links { Refused, OwnFollowed };

// Opens the folder name in at, following the link there when links allow it and the link is
// this user's; -1 with errno set otherwise.
int open_folder_or_own_link(int at, const char* name, Links links)
{
    const int fd = open_folder_at(at, name);
    if (fd >= 0 || links == Links::Refused || (errno != ELOOP && errno != ENOTDIR)) {
        return fd;
    }
    struct stat link {};
    if (::fstatat(at, name, &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != ::geteuid()) {
        errno = ELOOP;
        return -1;
    }
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The folder name in at, made owner-only when missing, opened without following a symlink
// (unless links allow this user's own) and kept to this user alone: the folder reached must be
// the user's, whatever led there. -1 with the reason in error when it is no such folder.
int open_private_folder(int at, const char* name, const fs::path& shown, std::string& error,
                        Links links = Links::Refused)
{
    if (::mkdirat(at, name, 0700) != 0 && errno != EEXIST) {
        error = "Cannot create the work folder " + shown.string() + ": " + std::strerror(errno);
        return -1;
    }
    FileDescriptor folder(open_folder_or_own_link(at, name, links));
    if (folder.get() < 0) {
        const bool planted = errno == ELOOP || errno == ENOTDIR;
        error = "Cannot use the work folder " + shown.string() + ": " +
                (planted ? std::string("it is not a folder") : std::strerror(errno));
        return -1;
    }
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0 || info.st_uid != ::geteuid()) {
        error = "Cannot use the work folder " + shown.string() + ": it belongs to another user";
        return -1;
    }
    if ((info.st_mode & 077) != 0 && ::fchmod(folder.get(), 0700) != 0) {
        error = "Cannot make the work folder " + shown.string() + " private: " + std::strerror(errno);
        return -1;
    }
    return folder.release();
}

// Locks a root for its program without waiting; false when another program holds it. A file
// system without locks counts as locked: nobody can then tell the root abandoned.
bool lock_root(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

std::optional<WorkRoot>& own_root()
{
    static std::optional<WorkRoot> root;
    return root;
}

}  // namespace

WorkRoot::WorkRoot(fs::path base) : base_(std::move(base))
{
    std::error_code ec;
    const fs::path parent = base_.parent_path();
    fs::create_directories(parent.parent_path(), ec);
    // The cache root may be the user's link to a folder elsewhere; below it nothing is followed.
    FileDescriptor above(open_private_folder(AT_FDCWD, parent.c_str(), parent, error_, Links::OwnFollowed));
    if (above.get() < 0) {
        return;
    }
    FileDescriptor folder(open_private_folder(above.get(), base_.filename().c_str(), base_, error_));
    if (folder.get() < 0) {
        return;
    }
    for (int attempt = 0; attempt < RootAttempts; ++attempt) {
        std::string pattern = (base_ / "XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            error_ = "Cannot create a work folder in " + base_.string() + ": " + std::strerror(errno);
            return;
        }
        const std::string name = fs::path(pattern).filename().string();
        FileDescriptor root(open_folder_at(folder.get(), name.c_str()));
        if (root.get() < 0 || !lock_root(root.get())) {
            continue;
        }
        // A program starting at the same moment may have found the root unlocked and removed it
        // before the lock was taken: then make another.
        struct stat locked {};
        struct stat named {};
        if (::fstat(root.get(), &locked) == 0 &&
            ::fstatat(folder.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_file(locked, named)) {
            path_ = pattern;
            lock_ = root.release();
            error_.clear();
            return;
        }
    }
    error_ = "Cannot create a work folder in " + base_.string() + ": other programs kept taking it away";
}

WorkRoot::~WorkRoot()
{
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

fs::path work_roots_folder()
{
    return cache_root() / "work";
}

void remove_abandoned_work_roots(const fs::path& base)
{
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        FileDescriptor root(open_folder_at(AT_FDCWD, it->path().c_str()));
        struct stat info {};
        if (root.get() < 0 || ::fstat(root.get(), &info) != 0 || info.st_uid != ::geteuid()) {
            continue;
        }
        // Only a root whose program has ended can be locked; the lock goes with the handle.
        if (::flock(root.get(), LOCK_EX | LOCK_NB) == 0) {
            std::error_code removed;
            fs::remove_all(it->path(), removed);
        }
    }
}

const WorkRoot& current_work_root()
{
    if (root_in_use != nullptr) {
        return *root_in_use;
    }
    std::optional<WorkRoot>& own = own_root();
    const fs::path base = work_roots_folder();
    if (!own || !own->valid() || own->base() != base) {
        own.reset();
        remove_abandoned_work_roots(base);
        own.emplace(base);
    }
    return *own;
}

WorkRootInUse::WorkRootInUse(const WorkRoot& root) : previous_(root_in_use)
{
    root_in_use = &root;
}

WorkRootInUse::~WorkRootInUse()
{
    root_in_use = previous_;
}

}  // namespace tivaro
