/*
 * Finds the program's folders and the user's XDG folders on Linux. Every environment lookup goes
 * through absolute_env, so an unset or relative variable falls back to the default below the home
 * folder. home_directory itself falls back from $HOME to the password database and then to "/".
 * The executable and data folders are worked out on the first call and kept in function statics.
 * TempFile owns one file made by mkstemps and unlinks it on destruction or move-assignment unless
 * keep() was called.
 */
#include "platform/sys/paths.h"

#include <pwd.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace tivaro {

namespace fs = std::filesystem;

namespace {

// An environment variable that holds an absolute path; the XDG rules ignore relative ones.
std::string absolute_env(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

// Tries /proc/self/exe first, then the start name from the auxiliary vector made absolute against
// the current folder, then the current folder, then "/", so the result is never empty.
// lexically_normal removes "." and ".." parts.
std::string find_executable_directory()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        // Without /proc, the name the kernel started us by, taken from the current folder.
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the auxiliary vector hands its pointers as numbers.
        const auto* execfn = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
        if (execfn != nullptr && execfn[0] != '\0') {
            exe = fs::absolute(execfn, ec);
        }
    }
    fs::path dir = exe.parent_path();
    if (ec || dir.empty()) {
        dir = fs::current_path(ec);
    }
    if (ec || dir.empty()) {
        dir = "/";
    }
    return dir.lexically_normal().string();
}

}  // namespace

const std::string& executable_directory()
{
    // A function-local static is initialised once, thread-safely, on the first call, so later
    // changes of the current folder do not affect it.
    static const std::string dir = find_executable_directory();
    return dir;
}

// Example: /usr/local/bin gives /usr/local/share/tivaro if that folder exists; a build folder such
// as /opt/x/build gives itself.
fs::path data_directory_for(const fs::path& executable_dir)
{
    // An installation keeps programs and data apart, as every program on the system does.
    if (executable_dir.filename() == "bin") {
        fs::path installed = executable_dir.parent_path() / "share" / "tivaro";
        std::error_code ec;
        if (fs::is_directory(installed, ec)) {
            return installed;
        }
    }
    return executable_dir;
}

const std::string& program_directory()
{
    static const std::string dir = data_directory_for(executable_directory()).string();
    return dir;
}

std::string home_directory()
{
    std::string home = absolute_env("HOME");
    if (!home.empty()) {
        return home;
    }
    // getpwuid_r stores the entry's strings in this buffer; if the entry does not fit, the call
    // fails and the result is "/".
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "/";
}

fs::path cache_root()
{
    std::string base = absolute_env("XDG_CACHE_HOME");
    if (base.empty()) {
        return fs::path(home_directory()) / ".cache" / "tivaro";
    }
    return fs::path(base) / "tivaro";
}

fs::path user_data_root()
{
    std::string base = absolute_env("XDG_DATA_HOME");
    if (base.empty()) {
        return fs::path(home_directory()) / ".local" / "share" / "tivaro";
    }
    return fs::path(base) / "tivaro";
}

// Unlike the other variables, TMPDIR must also name an existing folder before it is used.
fs::path temp_directory()
{
    std::string dir = absolute_env("TMPDIR");
    std::error_code ec;
    if (!dir.empty() && fs::is_directory(dir, ec)) {
        return dir;
    }
    return "/tmp";
}

fs::path settings_store_directory(SettingsStore store)
{
    if (store == SettingsStore::Current) {
        std::string runtime = absolute_env("XDG_RUNTIME_DIR");
        if (!runtime.empty()) {
            return fs::path(runtime) / "tivaro";
        }
        return cache_root() / "settings";
    }
    std::string config = absolute_env("XDG_CONFIG_HOME");
    if (config.empty()) {
        return fs::path(home_directory()) / ".config" / "tivaro";
    }
    return fs::path(config) / "tivaro";
}

fs::path log_directory()
{
    return cache_root() / "log";
}

// Example: drawer "a" or "a/" with file "b" gives "a/b", and file "/c" gives "/c". path is not
// empty below, because an empty drawer returned here.
std::string join_drawer_file(std::string_view drawer, std::string_view file)
{
    if (drawer.empty() || (!file.empty() && file.front() == '/')) {
        return std::string(file);
    }
    std::string path(drawer);
    if (path.back() != '/') {
        path.push_back('/');
    }
    path.append(file);
    return path;
}

TempFile::TempFile(std::string_view suffix)
{
    // mkstemps replaces the six X's in place and leaves the suffix after them, so the suffix
    // length is passed and the name is copied into a writable, zero-terminated buffer.
    std::string name = (temp_directory() / "tivaro-XXXXXX").string();
    name.append(suffix);
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0) {
        error_ = "Cannot create a temporary file in " + temp_directory().string() + ": " + std::strerror(errno);
        return;
    }
    ::close(fd);
    path_ = buffer.data();
}

TempFile::~TempFile()
{
    if (!path_.empty() && !keep_) {
        ::unlink(path_.c_str());
    }
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), error_(std::move(other.error_)), keep_(other.keep_)
{
    // Clearing the source's path stops its destructor from unlinking the file this holder now
    // owns.
    other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    if (this != &other) {
        // The file this holder owned so far is unlinked, as the destructor would do, before the
        // other's is taken over.
        if (!path_.empty() && !keep_) {
            ::unlink(path_.c_str());
        }
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        keep_ = other.keep_;
        other.path_.clear();
    }
    return *this;
}

}  // namespace tivaro
