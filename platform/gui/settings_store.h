#pragma once
// Where the settings and window positions live, and the file format they are kept in.
//
// The settings are the values of the objects that carry a persistence ID, kept as a whole under
// the application's base name. There are two stores: the persistent one, a file under
// $XDG_CONFIG_HOME/tivaro/ (default ~/.config/tivaro/), and the current one, under
// $XDG_RUNTIME_DIR/tivaro/ (or, without it, $XDG_CACHE_HOME/tivaro/current/, default
// ~/.cache/tivaro/current/). "Save" writes both, "Use" only the current one; start-up reads the
// current store and falls back to the persistent one, as a freshly booted system would have
// copied it. Window positions are kept beside the persistent store. Tests point the XDG
// variables at folders of their own.
//
// File format (UTF-8 text, one value a line): "<id> <kind> <value>", kind "i" for a number and
// "s" for a text, the text escaped as "\\", "\n", "\t"; lines starting with "#" are comments.
// Files are written to a unique temporary name and renamed into place.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/attribute.h"

namespace tivaro::gui {

struct SettingsLocations {
    std::filesystem::path current;     // the current store's file
    std::filesystem::path persistent;  // the persistent store's file
    std::filesystem::path windows;     // window positions
};

// The locations for a base name, from the environment as described above.
SettingsLocations settings_locations(std::string_view base_name);

// Values by persistence ID.
using SettingsValues = std::map<int, Value>;

// Reads a store; none when the file is missing or unreadable. Lines that cannot be read are
// skipped.
std::optional<SettingsValues> read_settings_file(const std::filesystem::path& file);
// Writes a store, creating its folder; false (and the old file untouched) on failure.
bool write_settings_file(const std::filesystem::path& file, const SettingsValues& values);

// Window positions by window ID.
struct WindowPlace {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};
using WindowPlaces = std::map<std::uint32_t, WindowPlace>;

WindowPlaces read_window_places(const std::filesystem::path& file);
bool write_window_places(const std::filesystem::path& file, const WindowPlaces& places);

}  // namespace tivaro::gui
