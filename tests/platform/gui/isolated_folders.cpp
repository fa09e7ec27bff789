/*
 * Gives the test process its own temporary root before any test runs, points HOME and the XDG
 * folders into it, and removes the root again at exit. fresh_folder hands out a new numbered
 * subfolder of that root on each call.
 */
#include "isolated_folders.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace tivaro::gui::testing {

namespace {

class IsolatedRoot {
public:
    IsolatedRoot()
    {
        // mkdtemp rewrites the trailing X's in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "tivaro-gui-test-XXXXXX").string();
        // Without the folder nothing can run isolated, so the process stops.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        // Each XDG variable gets a subfolder named after itself, created before the variable
        // points to it.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
            const auto folder = root_ / name;
            std::filesystem::create_directories(folder);
            ::setenv(name, folder.c_str(), 1);
        }
        ::setenv("HOME", root_.c_str(), 1);
    }
    ~IsolatedRoot()
    {
        // The error_code overload keeps removal at exit from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& path() const { return root_; }

private:
    std::filesystem::path root_;
};

// Made before any test runs, so even an application built with the default locations stays
// inside the temporary folder.
const IsolatedRoot isolated;

}  // namespace

const std::filesystem::path& isolated_root()
{
    return isolated.path();
}

std::filesystem::path fresh_folder(const char* name)
{
    // The counter keeps names unique within the process: "mirror" gives "mirror-1", then
    // "mirror-2".
    static int serial = 0;
    auto folder = isolated.path() / (std::string(name) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace tivaro::gui::testing
