/*
 * Gives the fuzz targets files away from the user's own folders: an in-memory file that each input
 * overwrites and that readers open by path, and one temporary folder per process into which HOME
 * and the XDG variables are redirected. A broken promise prints its reason and aborts, so the
 * input counts as a crash.
 */
#include "fuzz/support/fuzz_files.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tivaro::fuzz {

namespace fs = std::filesystem;

MemoryFile::MemoryFile() : fd_(::memfd_create("tivaro-fuzz-input", MFD_CLOEXEC))
{
    if (fd_ < 0) {
        throw std::system_error(errno, std::generic_category(), "memfd_create");
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile()
{
    ::close(fd_);
}

const std::string& MemoryFile::write(std::string_view bytes)
{
    // Truncating first matters: a shorter input written at offset 0 would otherwise keep the tail
    // of the one before, so 3 bytes written over 10 would leave 7 stale ones.
    if (::ftruncate(fd_, 0) != 0 ||
        ::pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::system_error(errno, std::generic_category(), "writing the input file");
    }
    return path_;
}

namespace {

struct PrivateFolder {
    fs::path path;

    PrivateFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tivaro-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern becomes the folder's actual
        // path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        path = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const fs::path folder = path / name;
            fs::create_directories(folder);
            fs::permissions(folder, fs::perms::owner_all);
            ::setenv(name, folder.c_str(), 1);
        }
    }

    ~PrivateFolder()
    {
        std::error_code ec;
        // The error code keeps a failed removal at exit from throwing.
        fs::remove_all(path, ec);
    }
};

}  // namespace

const fs::path& private_folder()
{
    static const PrivateFolder folder;
    return folder.path;
}

void fail(const std::string& why)
{
    std::fprintf(stderr, "Broken promise: %s\n", why.c_str());
    std::abort();
}

void empty_folder(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
}

}  // namespace tivaro::fuzz

// fontconfig keeps a few patterns for the whole run that LeakSanitizer cannot trace back to any
// global (its own caches, reached through cairo's); they are no leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
