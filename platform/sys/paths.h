#pragma once
// Where the program's files live on Linux: the program directory with its data, the user's home,
// the cache, settings and temporary folders, and the file requester's rule for joining a drawer
// and a file name.

#include <filesystem>
#include <string>
#include <string_view>

namespace tivaro {

// The folder with the program's data (pics/, conf/font/, catalogs/, Pattern/ ...): beside the
// executable in the build folder, share/tivaro/ of the installation prefix once installed.
// Absolute and never empty; found once and kept.
const std::string& program_directory();

// The folder of the running executable, where the programs installed with it (the archiver)
// lie. Absolute and never empty; found once and kept.
const std::string& executable_directory();

// The data folder that belongs to an executable in executable_dir: <prefix>/share/tivaro when
// the executable lies in <prefix>/bin and that folder exists, else executable_dir itself.
std::filesystem::path data_directory_for(const std::filesystem::path& executable_dir);

// The user's home folder ($HOME, else the password database, else "/").
std::string home_directory();

// The per-user cache root, $XDG_CACHE_HOME/tivaro (or ~/.cache/tivaro). Not created here.
std::filesystem::path cache_root();

// The per-user data root, $XDG_DATA_HOME/tivaro (or ~/.local/share/tivaro): the user's own
// project, picture, SVG and pattern folders lie in it. Not created here.
std::filesystem::path user_data_root();

// The folder for temporary files: $TMPDIR when it names a folder, else /tmp.
std::filesystem::path temp_directory();

// The current and the persistent settings stores (created when missing by whoever writes them):
// current: $XDG_RUNTIME_DIR/tivaro, or the cache root's "settings" folder without one;
// persistent: $XDG_CONFIG_HOME/tivaro, or ~/.config/tivaro.
enum class SettingsStore { Current, Persistent };
std::filesystem::path settings_store_directory(SettingsStore store);

// The log folder under the cache root (debug output of project opening). Not created here.
std::filesystem::path log_directory();

// The path of file name in drawer as the file requester forms it: an empty drawer gives the name
// alone (a name relative to the current folder), a drawer ending in "/" is followed directly by
// the name, any other drawer by "/" and the name. A name that is already absolute stands alone.
std::string join_drawer_file(std::string_view drawer, std::string_view file);

// A uniquely named file created in the temporary folder for one use, removed again when the
// holder goes (unless kept). The file exists, empty, from construction on.
class TempFile {
public:
    // suffix is kept at the end of the name (".ps", ".png"); on failure path() is empty and
    // error() says why.
    explicit TempFile(std::string_view suffix = {});
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;

    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    bool valid() const { return !path_.empty(); }
    // Leaves the file in place when the holder goes.
    void keep() { keep_ = true; }

private:
    std::string path_;
    std::string error_;
    bool keep_ = false;
};

}  // namespace tivaro
