#pragma once
// LHA archives, as the project files are: written with level 2 headers, each member compressed
// ("-lh5-") unless that saves less than a sixty-fourth of it, then stored ("-lh0-"); read through
// libarchive, which knows every usual header level and method.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/status.h"

namespace tivaro {

// One file of an archive.
struct LhaMember {
    std::string name;  // as stored: a plain file name for what this program writes
    std::string data;
    std::int64_t mtime = 0;  // seconds since 1970
    std::uint32_t mode = 0644;
};

// The bytes of an archive holding the members in order. An archive without members is its end
// mark alone (one zero byte), which the readers below take as such.
std::string encode_lha_archive(const std::vector<LhaMember>& members);

// Reads every member of an archive. Folders and links are not files: they are left out and
// their names listed in skipped.
Status read_lha_archive(const std::string& path, std::vector<LhaMember>& members,
                        std::vector<std::string>* skipped = nullptr);

// Adds the files to the archive under their own file names (the part after the last "/"),
// replacing members of those names and keeping the others; the archive is made when missing.
// The new archive is written to a temporary name beside it and renamed into place, so a failure
// leaves the old archive (or none) as it was.
Status add_to_lha_archive(const std::string& archive, const std::vector<std::string>& files);

// Extracts the archive's files into folder (which must exist). Only plain file names are
// written; a member with a folder part, an absolute path or ".." is not written and is listed in
// refused, and the result is then a failure. Each file is written under a temporary name and
// renamed into place, so an existing file is replaced whole or not at all.
Status extract_lha_archive(const std::string& archive, const std::string& folder,
                           std::vector<std::string>* refused = nullptr);

}  // namespace tivaro
