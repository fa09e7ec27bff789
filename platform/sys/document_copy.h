#pragma once
// The document's own copy of each picture file it shows: made once, when the picture is placed,
// in the work folder of placed pictures, so that the page, every file output and a saved project
// show the bytes that were placed whatever becomes of the file afterwards (written over in
// place, cut short, deleted, another renamed over it). Where the file system shares blocks
// between files, the copy is a reflink and takes no room of its own.

#include <memory>
#include <optional>
#include <string>

#include "core/decoded_picture.h"
#include "platform/sys/picture_identity.h"

namespace tivaro {

// A picture file copied for the document.
struct CopiedFile {
    std::shared_ptr<const DocumentCopy> copy;
    FileStamp placed_stamp;  // the file placed, as it was when it was copied
    FileStamp stamp;         // the copy
    std::string identity;    // of the bytes of both
};

// Copies the regular file at path for the document, reading it once. None, with why set (the
// cause alone, naming neither the file nor the operation), when it is not a regular file, cannot
// be read, changed while it was copied, or no copy could be written.
std::optional<CopiedFile> copy_for_document(const std::string& path, std::string& why);

}  // namespace tivaro
