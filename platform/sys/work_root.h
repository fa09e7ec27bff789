#pragma once
// The work root of a running program: a folder of its own under the user's cache, readable by
// the owner only, in which its work folders lie, so that two programs never share the files
// they work on. The root goes when the program ends; a program that starts removes the roots
// of programs that no longer run (killed, or crashed).

#include <filesystem>
#include <string>

namespace tivaro {

class WorkRoot {
public:
    // Makes a fresh root with a name of its own in base. base is created when missing; it and
    // its parent must be folders of this user and are made owner-only. The parent (the cache
    // root) may be reached through a symbolic link of the user's own; base and the roots in it
    // must be real folders (never a symlink planted in their place). On failure path() is empty
    // and error() says why.
    explicit WorkRoot(std::filesystem::path base);
    // Removes the root with everything in it.
    ~WorkRoot();
    WorkRoot(const WorkRoot&) = delete;
    WorkRoot& operator=(const WorkRoot&) = delete;

    const std::filesystem::path& base() const { return base_; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }
    bool valid() const { return !path_.empty(); }

private:
    std::filesystem::path base_;
    std::filesystem::path path_;
    std::string error_;
    // Held locked for as long as the root is in use: how other programs tell that it is.
    int lock_ = -1;
};

// Where the roots of this user's programs lie: the cache root's "work" folder.
std::filesystem::path work_roots_folder();

// Removes the roots in base whose programs no longer run.
void remove_abandoned_work_roots(const std::filesystem::path& base);

// The work root of this program: made at first use, after the roots of ended programs are
// removed (and made anew when the cache root has moved since); removed when the program ends.
// While a WorkRootInUse lives, the root it names instead.
const WorkRoot& current_work_root();

// Makes another root the current one for as long as it lives: what a test needs to hold two
// programs' work in one process.
class WorkRootInUse {
public:
    explicit WorkRootInUse(const WorkRoot& root);
    ~WorkRootInUse();
    WorkRootInUse(const WorkRootInUse&) = delete;
    WorkRootInUse& operator=(const WorkRootInUse&) = delete;

private:
    const WorkRoot* previous_;
};

}  // namespace tivaro
