#pragma once
// Writing a file so that it is whole or not there at all: the bytes go to a file without a name
// in the target's own folder, and only a complete file is given a short temporary name and
// renamed onto the target. A failed write leaves an existing file of that name as it was, and a
// program killed while it writes leaves nothing behind (the file without a name goes with it).
// Only a kill in the moment between the naming and the rename leaves the temporary name; the
// next file committed in that folder removes it.
// A target that is a symbolic link stays one: the file it points to is replaced, in that file's
// own folder.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/status.h"

namespace tivaro {

class ReplacementFile {
public:
    // Creates the temporary file beside target. When that fails (or target is a folder),
    // valid() is false and error() says why.
    explicit ReplacementFile(std::string target);
    // Removes the temporary file unless it was committed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool valid() const { return fd_ >= 0; }
    const std::string& target() const { return target_; }
    // Why the file could not be made or written, as a sentence that names the file; empty while
    // all is well.
    const std::string& error() const { return error_; }

    // Appends bytes (gathered in a buffer, as writers such as cairo hand over many small
    // pieces). After the first failure every write fails and error() keeps the reason.
    bool write(const void* data, std::size_t size);

    // Flushes the bytes to the disk and renames the file onto the target, which takes the
    // permissions of the file it replaces (or the usual ones of a new file). Fails, leaving the
    // target as it was, when any write failed or the rename cannot be made. Afterwards removes
    // the temporary files that killed writers left in the folder.
    Status commit();

    // Commits the files in turn as commit() does, stopping at the first that fails, but removes
    // the temporary files of killed writers from each folder once, after the last: an export of
    // a file a page places hundreds of files in one folder, and each removal reads all of it.
    static Status commit_all(const std::vector<std::unique_ptr<ReplacementFile>>& files);

private:
    // commit() but for the removal of killed writers' temporary files.
    Status place();
    void fail(const std::string& what, int error_number);
    // Writes the buffered bytes to the file; false on failure.
    bool flush();
    // Gives the file without a name a temporary one beside the target; false on failure.
    bool give_name();

    std::string target_;
    // The file that is replaced: the target, or the file behind its links.
    std::string file_;
    std::string temp_;
    std::string error_;
    std::vector<unsigned char> buffer_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace tivaro
