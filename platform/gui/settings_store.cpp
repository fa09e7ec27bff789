/*
 * Finds the settings stores and the window-positions file from XDG variables, and reads and writes
 * their line formats. Readers skip comment lines and lines they cannot parse; writers build the
 * whole text in memory and hand it to write_file_atomically. Text values go through escape and
 * unescape so that newlines and tabs stay within one line.
 */
#include "platform/gui/settings_store.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/sys/replacement_file.h"

namespace tivaro::gui {

namespace fs = std::filesystem;

namespace {

fs::path environment_folder(const char* name)
{
    const char* value = std::getenv(name);
    // The XDG rules ignore relative paths.
    if (value && *value == '/')
        return fs::path(value);
    return {};
}

fs::path home_folder()
{
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp.
    return home && *home ? fs::path(home) : fs::path("/tmp");
}

std::string escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        // The backslash is doubled so that a text already holding a backslash followed by n reads
        // back as itself, not as a newline.
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end is kept as it is; an unknown escape such as \q yields
        // just q.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += text[i];
        }
    }
    return out;
}

// Writes the text to a file of its own beside the target and renames it into place, so that a
// failed write never leaves half a file where the good one was, and two programs saving at the
// same moment each put a whole file there.
bool write_file_atomically(const fs::path& file, const std::string& text)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        return false;
    ReplacementFile out(file.string());
    out.write(text.data(), text.size());
    return static_cast<bool>(out.commit());
}

}  // namespace

SettingsLocations settings_locations(std::string_view base_name)
{
    fs::path config = environment_folder("XDG_CONFIG_HOME");
    if (config.empty())
        config = home_folder() / ".config";
    fs::path current = environment_folder("XDG_RUNTIME_DIR");
    if (!current.empty()) {
        current /= "tivaro";
    } else {
        current = environment_folder("XDG_CACHE_HOME");
        if (current.empty())
            current = home_folder() / ".cache";
        current = current / "tivaro" / "current";
    }
    // An empty base name becomes Tivaro, giving Tivaro.prefs and Tivaro.windows.
    const std::string name(base_name.empty() ? std::string_view("Tivaro") : base_name);
    return SettingsLocations{current / (name + ".prefs"), config / "tivaro" / (name + ".prefs"),
                             config / "tivaro" / (name + ".windows")};
}

std::optional<SettingsValues> read_settings_file(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A missing file gives nullopt, unlike read_window_places, which returns an empty map.
    if (!in)
        return std::nullopt;
    SettingsValues values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int id = 0;
        char kind = 0;
        if (!(fields >> id >> kind) || id <= 0)
            continue;
        // The value starts after the one blank that follows the kind.
        const auto after_kind = static_cast<std::size_t>(fields.tellg());
        const std::string_view rest =
            after_kind < line.size() ? std::string_view(line).substr(after_kind + 1) : std::string_view();
        if (kind == 'i') {
            try {
                // A number that does not parse or overflows makes stoll throw, and the line is
                // skipped, keeping any earlier value for that ID.
                values[id] = static_cast<std::int64_t>(std::stoll(std::string(rest)));
            } catch (const std::exception&) {
                continue;
            }
        } else if (kind == 's') {
            values[id] = unescape(rest);
        }
    }
    return values;
}

bool write_settings_file(const fs::path& file, const SettingsValues& values)
{
    std::string text = "# Tivaro settings: persistence ID, kind (i number, s text), value\n";
    for (const auto& [id, value] : values) {
        // Values of any other alternative are left out of the file; entries come out in ascending
        // ID order.
        if (const auto* n = std::get_if<std::int64_t>(&value))
            text += std::to_string(id) + " i " + std::to_string(*n) + "\n";
        else if (const auto* s = std::get_if<std::string>(&value))
            text += std::to_string(id) + " s " + escape(*s) + "\n";
    }
    return write_file_atomically(file, text);
}

WindowPlaces read_window_places(const fs::path& file)
{
    WindowPlaces places;
    // A missing file ends the loop at once, giving no places.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::uint32_t id = 0;
        WindowPlace place;
        // A line needs an ID and all four numbers; ID 0 is skipped like a malformed line.
        if (fields >> id >> place.left >> place.top >> place.width >> place.height && id != 0)
            places[id] = place;
    }
    return places;
}

bool write_window_places(const fs::path& file, const WindowPlaces& places)
{
    std::string text = "# Tivaro window positions: window ID, left, top, width, height\n";
    for (const auto& [id, p] : places) {
        text += std::to_string(id) + " " + std::to_string(p.left) + " " + std::to_string(p.top) + " " +
                std::to_string(p.width) + " " + std::to_string(p.height) + "\n";
    }
    // Uses the same space-separated order that read_window_places parses back.
    return write_file_atomically(file, text);
}

}  // namespace tivaro::gui
