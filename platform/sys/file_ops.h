#pragma once
// Copying and deleting files in the program itself, where the other platform ran its shell's
// copy and delete commands.

#include <string>
#include <string_view>

#include "platform/sys/replacement_file.h"
#include "platform/sys/status.h"

namespace tivaro {

// Copies the file from to the file to, replacing it. Copying a file onto itself does nothing. In
// a folder that others may write into (the temporary folder "T:"), the copy is made as a new
// file, never through a link: a name taken by a link or by another user's file is left as it is
// and the copy refused.
Status copy_file(const std::string& from, const std::string& to);

// Reads a whole file into bytes; the reason names the file and the system's cause.
Status read_file_bytes(const std::string& path, std::string& bytes);

// Writes the bytes of the file from into the replacement file (which the caller then commits).
Status copy_into(const std::string& from, ReplacementFile& to);

// Deletes path with everything in it; a path that does not exist is no error.
Status delete_tree(const std::string& path);

// Deletes the files of folder whose names begin with prefix (not the folder itself).
Status delete_files_with_prefix(const std::string& folder, std::string_view prefix);

}  // namespace tivaro
