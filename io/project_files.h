#pragma once
// Saving the document as a project archive and opening one: the record file and a copy of every
// picture the objects use, packed by the configured LHA archiver.

#include <functional>
#include <string>

#include "core/document.h"
#include "io/import_result.h"
#include "io/project_record_file.h"
#include "platform/sys/status.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

// The extension of project archives.
inline constexpr const char* ProjectExtension = ".tvo";

// What to save: the archive's name, the "Size" window's texts as they read when saving, the
// archiver's path, and who is told the progress (0 to 100 across the objects).
struct SaveRequest {
    std::string name;
    PageSizeText page;
    std::string archiver;
    std::function<void(int percent)> progress = [](int) {};
    // The session the archiver runs in (see ReadRequest::session); none: it blocks.
    ToolSession* session = nullptr;
};

// Writes every live object of the document with its pictures into the archive the request names.
// The archive is built under a temporary name and renamed into place, so a failed save leaves an
// existing file as it was; the result then holds the error requester's text. An object whose text
// is empty keeps the text " " it is saved with.
Status save_project(Document& doc, const SaveRequest& request);

// Reads the project in the archive `name` with the request's archiver: its objects from record 1
// with their pictures (read with the request's readers), the page size texts of its objects (none
// for a project without objects), the last group of table cells and the selection of the last
// object. The archive is unpacked into a fresh folder, which becomes the folder of the project's
// pictures only when the whole project could be read; otherwise the result holds the error
// requester's text, and the pictures of a project opened before stay.
ImportResult read_project(const std::string& name, const ReadRequest& request);

// What read_project does once the archive `name` is unpacked into staging: reads the project from
// its files and, when the whole project could be read, makes staging the folder of the project's
// pictures. `name` only names the project in the error requester's text.
ImportResult read_unpacked_project(StagingFolder& staging, const std::string& name, const ReadRequest& request);

}  // namespace tivaro
