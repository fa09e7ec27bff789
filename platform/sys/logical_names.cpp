/*
 * Turns a text that may begin with one of six logical names into a LogicalPath. The table is
 * searched in order, and the first name the text starts with picks a place. The rest of the text
 * is then joined below that place's folder. NIL: and PAR: ignore the rest and give /dev/null or
 * the print queue. Text that starts with none of the names comes back unchanged as a file path.
 */
#include "platform/sys/logical_names.h"

#include <array>
#include <filesystem>

#include "platform/sys/paths.h"

namespace tivaro {

namespace {

enum class Place { Temp, Home, CurrentStore, PersistentStore, Null, Printer };

struct LogicalName {
    std::string_view name;  // with its colon
    Place place;
};

constexpr std::array<LogicalName, 6> LogicalNames = {{
    {"T:", Place::Temp},
    {"RAM:", Place::Home},
    {"ENV:", Place::CurrentStore},
    {"ENVARC:", Place::PersistentStore},
    {"NIL:", Place::Null},
    {"PAR:", Place::Printer},
}};

// Only the text's letters are folded to upper case, so a prefix matches only if it is written in
// upper case, as every table entry is; a lower-case letter in an entry would never match.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

std::string below(const std::filesystem::path& folder, std::string_view rest)
{
    while (!rest.empty() && rest.front() == '/') {
        rest.remove_prefix(1);
    }
    if (rest.empty()) {
        return folder.string();
    }
    return (folder / std::string(rest)).string();
}

}  // namespace

LogicalPath resolve_logical_name(std::string_view text)
{
    for (const LogicalName& entry : LogicalNames) {
        if (!starts_with_ignoring_case(text, entry.name)) {
            continue;
        }
        const std::string_view rest = text.substr(entry.name.size());
        switch (entry.place) {
        case Place::Temp: return {LogicalPath::Kind::File, below(temp_directory(), rest)};
        case Place::Home: return {LogicalPath::Kind::File, below(home_directory(), rest)};
        case Place::CurrentStore:
            return {LogicalPath::Kind::File, below(settings_store_directory(SettingsStore::Current), rest)};
        case Place::PersistentStore:
            return {LogicalPath::Kind::File, below(settings_store_directory(SettingsStore::Persistent), rest)};
        case Place::Null: return {LogicalPath::Kind::Null, "/dev/null"};
        case Place::Printer: return {LogicalPath::Kind::PrintQueue, {}};
        }
    }
    return {LogicalPath::Kind::File, std::string(text)};
}

}  // namespace tivaro
