#pragma once
// The string catalog: translations of the program's numbered texts, one file per language under
// ProgDir/catalogs/<language>/, used only when its version and revision are the ones the program
// asks for.
//
// The file, all numbers big-endian:
//   "TIVAROCT"                 8 bytes
//   version, revision          16 bits each
//   entry count                32 bits
//   entries, each:             number (32 bits), text length in bytes (32 bits), the text
// Texts are UTF-8 without a terminating zero; a number appears once. Nothing follows the last
// entry.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/status.h"

namespace tivaro {

struct StringCatalog {
    std::uint16_t version = 0;
    std::uint16_t revision = 0;
    std::map<std::uint32_t, std::string> strings;
};

// Reads a whole catalog file, checking every length against the file; a damaged file is refused
// with a message and catalog is then empty.
Status read_catalog_file(const std::string& path, StringCatalog& catalog);

Status write_catalog_file(const std::string& path, const StringCatalog& catalog);

// The user's languages in order of preference, from LANGUAGE, then LC_ALL, LC_MESSAGES or LANG:
// "de_DE.UTF-8" gives "de_DE" and "de". The C and POSIX locales give none.
std::vector<std::string> user_languages();

// The path of the named catalog for the first of the user's languages that has one.
std::optional<std::string> find_catalog(const std::string& program_dir, const std::string& name);

// The user's catalog when there is one of exactly this version and revision; otherwise nullopt
// and, in why, the reason (no catalog, a damaged one, another version).
std::optional<StringCatalog> open_user_catalog(const std::string& program_dir, const std::string& name,
                                               std::uint16_t version, std::uint16_t revision,
                                               std::string* why = nullptr);

}  // namespace tivaro
