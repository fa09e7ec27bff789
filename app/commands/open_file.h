#pragma once
// The one door through which a file enters the document by its name: pictures, text files and
// SVG drawings become new objects, projects and Word and OpenOffice Draw documents replace the
// document (shown from its first page). The kind is told by the name's extension. The readers
// only return what they read; the application commits it here, in the order the document has
// always been filled, and saves projects through here with the "Size" window's texts. What it
// shows on the way (requesters, gauge, busy pointer, the Size and Meta windows, the panel) goes
// to the windows it is given; what it reads goes into the document and editing state it is
// given.

#include <string>
#include <vector>

#include "app/commands/file_door_windows.h"
#include "core/document.h"
#include "core/editor_state.h"
#include "io/import_result.h"
#include "platform/sys/work_folder.h"

namespace tivaro {

// Loads or imports the file by its extension and redraws the page. index is the file's place
// among files dropped together (0 otherwise): dropped pictures cascade by it.
void load_file(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& name, int index);

// Files dropped on the main window from a file manager: each loaded in turn, with its place
// among them as the index. Returns 0.
int app_message_hook(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::vector<std::string>& paths);

// What the application hands a reader: the tool paths of the Settings window, the document's
// record 0 and page size, the picture loaders and the gauge, all of these windows (which must
// outlive the request), and the session its tools run in (none: they block).
ReadRequest read_request(const Document& doc, FileDoorWindows& windows, ToolSession* session = nullptr);

// Replaces the document by the Word document at path, read with the request; nothing is selected
// or grabbed afterwards. A refused document, or text left out, is told in an error requester
// while the pointer is still busy (unless the user stopped its converter); a refused one changes
// nothing.
void open_word_document(Document& doc, EditorState& ed, FileDoorWindows& windows, const std::string& path,
                        const ReadRequest& request);

// Replaces the document by the OpenOffice Draw document at path, read with the request, and
// commits it as commit_draw_document does.
void open_draw_document(Document& doc, FileDoorWindows& windows, const std::string& path, const ReadRequest& request);

// Replaces the document by what the OpenOffice Draw import read: its meta texts, its objects
// (none selected) and the pictures they count, then its page size through the "Size" window; what
// had to be left out is told last, once the new drawing is shown on the page. A refused document
// is told and changes nothing.
void commit_draw_document(Document& doc, FileDoorWindows& windows, ImportResult& result);

// Saves the document with the "Size" window's texts, the busy pointer and the gauge, and shows
// what went wrong; true when the archive was written.
bool save_project(Document& doc, FileDoorWindows& windows, const std::string& name);

// Replaces the document by the project in the archive `name` (objects, pictures, the page size
// applied, the orientation and unit of its first object, the selection of the last object, shown
// in the panel), or shows why it cannot, leaving the document as it was. Does not render. Returns
// true when the document was replaced.
bool load_project(Document& doc, FileDoorWindows& windows, const std::string& name);

// Opens the project that the archive `name` was unpacked into (staging) as load_file opens the
// archive after unpacking it: read, committed as load_project does, and the page redrawn.
void load_unpacked_project_file(Document& doc, EditorState& ed, FileDoorWindows& windows, StagingFolder& staging,
                                const std::string& name);

// The requester text for a missing SVG converter, also shown by the SVG command.
extern const char* const MissingSvgConverterText;

}  // namespace tivaro
