#pragma once
// The one door through which a file enters the document by its name: pictures, text files and
// SVG drawings become new objects, projects and Word and OpenOffice Draw documents replace the
// document. The kind is told by the name's extension.

#include <string>
#include <vector>

namespace tivaro {

// Loads or imports the file by its extension and redraws the page. index is the file's place
// among files dropped together (0 otherwise): dropped pictures cascade by it.
void load_file(const std::string& name, int index);

// Files dropped on the main window from a file manager: each loaded in turn, with its place
// among them as the index. Returns 0.
int app_message_hook(const std::vector<std::string>& paths);

// The requester text for a missing SVG converter, also shown by the SVG command.
extern const char* const MissingSvgConverterText;

}  // namespace tivaro
