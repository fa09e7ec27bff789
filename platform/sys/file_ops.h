#pragma once
// Copying and deleting files in the program itself, where the other platform ran its shell's
// copy and delete commands.

#include <string>
#include <string_view>

#include "platform/sys/status.h"

namespace tivaro {

// Copies the file from to the file to, replacing it. Copying a file onto itself does nothing.
Status copy_file(const std::string& from, const std::string& to);

// Deletes path with everything in it; a path that does not exist is no error.
Status delete_tree(const std::string& path);

// Deletes the files of folder whose names begin with prefix (not the folder itself).
Status delete_files_with_prefix(const std::string& folder, std::string_view prefix);

}  // namespace tivaro
