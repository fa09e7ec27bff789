#pragma once
// The files of photographs, held open while their pictures live, as many as the process's limit
// of open files leaves room for. Past that, the files read least recently are closed, and each
// is opened again from its path when next read. The rest of the limit is the reserve that the
// fonts, the toolkit, the tools' pipes and the files a save writes need.

#include <list>
#include <optional>
#include <string>

#include "platform/sys/picture_identity.h"

namespace tivaro {

// One file of the program's own (a document's copy of a picture), which never changes.
class HeldFile {
public:
    // The file at path as it is at stamp, whose bytes have the identity given.
    HeldFile(std::string path, FileStamp stamp, std::string identity);
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // The file's bytes; none when it cannot be read or no longer holds the bytes it held.
    std::optional<std::string> read() const;

    // Whether the file is held open now.
    bool open() const;

private:
    friend class HeldFiles;
    std::string path_;
    FileStamp stamp_;
    std::string identity_;
    mutable int fd_ = -1;
    mutable std::list<const HeldFile*>::iterator in_order_;
};

// How many files of pictures the process holds open at most, under its limit of open files as
// it is now: half of it, and at least 64 fewer.
int held_file_capacity();

// How many files of pictures are held open now.
int held_files_open();

// Raises the process's soft limit of open files to its hard limit where that is allowed (up to
// a bound that still suits programs which keep descriptors in a select() set), so that more
// photographs may stay open. Called once at start.
void raise_open_file_limit();

}  // namespace tivaro
