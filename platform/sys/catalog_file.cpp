/*
 * Reads, writes and finds string catalog files. read_catalog_file checks the file's kind and size,
 * loads it whole and checks every entry before it hands over any result. write_catalog_file builds
 * the complete byte image in memory before it touches the file. user_languages turns the locale
 * environment into a list of preferred languages, and find_catalog walks that list looking for a
 * file under the program folder. open_user_catalog chains these with the reader and an exact
 * version check, and turns each failure into a reason string.
 */
#include "platform/sys/catalog_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/charset.h"
#include "platform/sys/byte_order.h"

namespace tivaro {

namespace {

constexpr std::string_view Magic = "TIVAROCT";
// Eight bytes of magic come first, then the version and revision at offsets 8 and 10, then the
// entry count at 12; entries start at 16.
constexpr std::size_t HeaderSize = 16;
// Far above any real catalog; a larger file is not read into memory.
constexpr std::uintmax_t MaxCatalogBytes = 16u << 20;

Status damaged(const std::string& path, const std::string& why)
{
    return Status::failure("The catalog " + path + " is damaged: " + why + ".");
}

// "de_DE.UTF-8@euro" gives "de_DE" then "de".
void add_language(std::vector<std::string>& out, std::string_view locale)
{
    // Cuts off the codeset and the modifier; a locale made only of those leaves an empty name,
    // which adds nothing.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return;
    }
    // Skips a name already listed, so a language named both in LANGUAGE and in the locale keeps
    // its earlier, preferred place.
    auto add = [&](std::string_view name) {
        for (const std::string& known : out) {
            if (known == name) {
                return;
            }
        }
        out.emplace_back(name);
    };
    add(locale);
    const std::size_t underscore = locale.find('_');
    // The bare language follows the territory form; underscore > 0 keeps a name such as "_DE" from
    // adding an empty language.
    if (underscore != std::string_view::npos && underscore > 0) {
        add(locale.substr(0, underscore));
    }
}

bool usable_language_name(const std::string& language)
{
    // A language becomes a folder name under catalogs, so empty names, dot, dot-dot and names
    // holding a slash, which would name some other folder, are refused.
    return !language.empty() && language != "." && language != ".." && language.find('/') == std::string::npos;
}

}  // namespace

Status read_catalog_file(const std::string& path, StringCatalog& catalog)
{
    // Cleared first so that every failing return leaves the caller an empty catalog.
    catalog = StringCatalog{};
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Status::failure("Cannot open the catalog " + path + ": " + std::strerror(errno));
    }
    // Refuses directories, devices and files over 16 MiB before any byte is read, so such a file
    // is never loaded into memory.
    if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > MaxCatalogBytes) {
        return damaged(path, "it is not a catalog file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Status::failure("Cannot open the catalog " + path + ": " + std::strerror(errno));
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < HeaderSize || std::string_view(bytes).substr(0, Magic.size()) != Magic) {
        return damaged(path, "it is not a catalog file");
    }
    StringCatalog read;
    read.version = read_be16(bytes, 8);
    read.revision = read_be16(bytes, 10);
    const std::uint32_t count = read_be32(bytes, 12);
    // Each entry takes at least 8 bytes: a count beyond what the file can hold is damage.
    if (count > (bytes.size() - HeaderSize) / 8) {
        return damaged(path, "it claims more entries than it holds");
    }
    std::size_t at = HeaderSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        // at never exceeds bytes.size(), so this subtraction cannot wrap, and testing the
        // remainder avoids computing at + 8.
        if (bytes.size() - at < 8) {
            return damaged(path, "entry " + std::to_string(i + 1) + " is cut short");
        }
        const std::uint32_t number = read_be32(bytes, at);
        const std::uint32_t length = read_be32(bytes, at + 4);
        at += 8;
        // Compares the length with what remains rather than with at + length, so a huge length
        // cannot wrap. A 30-byte file with one entry has at 24 here and 6 bytes left, so a length
        // of 7 is refused.
        if (length > bytes.size() - at) {
            return damaged(path, "the text of string " + std::to_string(number) + " is cut short");
        }
        const std::string_view text = std::string_view(bytes).substr(at, length);
        at += length;
        // Zero bytes inside a text are refused, because the format stores texts without
        // terminators.
        if (!is_valid_utf8(text) || text.find('\0') != std::string_view::npos) {
            return damaged(path, "the text of string " + std::to_string(number) + " is not UTF-8 text");
        }
        // emplace reports false for a number that is already present, and that is how a duplicate
        // is found.
        if (!read.strings.emplace(number, std::string(text)).second) {
            return damaged(path, "string " + std::to_string(number) + " appears twice");
        }
    }
    // Bytes left over after the counted entries are damage, just as a file that is cut short is.
    if (at != bytes.size()) {
        return damaged(path, "it goes on after its last entry");
    }
    // Only a fully checked catalog replaces the caller's.
    catalog = std::move(read);
    return Status::success();
}

Status write_catalog_file(const std::string& path, const StringCatalog& catalog)
{
    // Every text is checked while the image is built, before the file is opened, so a refused text
    // leaves an existing file untouched. std::map order writes the entries by ascending number.
    std::string bytes(Magic);
    put_be16(bytes, catalog.version);
    put_be16(bytes, catalog.revision);
    put_be32(bytes, static_cast<std::uint32_t>(catalog.strings.size()));
    for (const auto& [number, text] : catalog.strings) {
        if (!is_valid_utf8(text) || text.find('\0') != std::string::npos) {
            return Status::failure("Cannot write the catalog " + path + ": string " + std::to_string(number) +
                                   " is not UTF-8 text");
        }
        put_be32(bytes, number);
        put_be32(bytes, static_cast<std::uint32_t>(text.size()));
        bytes += text;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // Checked after close so that an error while flushing the buffered bytes is reported too.
    if (!out) {
        return Status::failure("Cannot write the catalog " + path + ": " + std::strerror(errno));
    }
    return Status::success();
}

std::vector<std::string> user_languages()
{
    std::vector<std::string> languages;
    auto env = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    };
    // The first non-empty value of LC_ALL, LC_MESSAGES and LANG is the locale.
    std::string_view locale = env("LC_ALL");
    if (locale.empty()) {
        locale = env("LC_MESSAGES");
    }
    if (locale.empty()) {
        locale = env("LANG");
    }
    // LANGUAGE is only heeded with a locale other than C, as gettext does.
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (!locale.empty() && base != "C" && base != "POSIX") {
        std::string_view list = env("LANGUAGE");
        // LANGUAGE is a colon list whose entries come before the locale, and empty entries add
        // nothing. With LANGUAGE "fr:de" and LANG "de_DE.UTF-8" the result is fr, de, de_DE,
        // because the locale's own "de" is already listed.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            add_language(languages, list.substr(0, colon));
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    add_language(languages, locale);
    return languages;
}

std::optional<std::string> find_catalog(const std::string& program_dir, const std::string& name)
{
    // Languages are tried in order of preference, and the first regular file found wins, even if
    // it later turns out damaged or of another version.
    for (const std::string& language : user_languages()) {
        if (!usable_language_name(language)) {
            continue;
        }
        const std::string path = program_dir + "/catalogs/" + language + "/" + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<StringCatalog> open_user_catalog(const std::string& program_dir, const std::string& name,
                                               std::uint16_t version, std::uint16_t revision, std::string* why)
{
    // Stores the reason only when the caller passed somewhere to keep it, then yields nullopt.
    auto refuse = [&](std::string reason) -> std::optional<StringCatalog> {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return std::nullopt;
    };
    const std::optional<std::string> path = find_catalog(program_dir, name);
    if (!path) {
        return refuse("There is no catalog " + name + " for the user's languages.");
    }
    StringCatalog catalog;
    const Status read = read_catalog_file(*path, catalog);
    if (!read) {
        return refuse(read.message);
    }
    // Both numbers must match exactly; a newer revision is refused just like an older one.
    if (catalog.version != version || catalog.revision != revision) {
        return refuse("The catalog " + *path + " is of version " + std::to_string(catalog.version) + "." +
                      std::to_string(catalog.revision) + "; the program needs " + std::to_string(version) + "." +
                      std::to_string(revision) + ".");
    }
    return catalog;
}

}  // namespace tivaro
