#pragma once
// Saving the document as a project archive and opening one: the record file and a copy of every
// picture the objects use, packed by the configured LHA archiver.

#include <string>

namespace tivaro {

// The extension of project archives.
inline constexpr const char* ProjectExtension = ".tvo";

// Writes every live object with its pictures into the archive `name`. The archive is built under
// a temporary name and renamed into place, so a failed save (shown in an error requester) leaves
// an existing file as it was. An object whose text is empty keeps the text " " it is saved with.
// Returns true when the archive was written.
bool save_project(const std::string& name);

// Replaces the document by the project in the archive `name`: its objects from record 1, their
// pictures, the page size, the selection of the last object. The archive is unpacked into a fresh
// folder and the document replaced only when the whole project could be read; otherwise an error
// requester says why and the document (with the pictures of a project opened before) stays as it
// was. Does not render. Returns true when the document was replaced.
bool load_project(const std::string& name);

}  // namespace tivaro
