#pragma once
// What a reader of a document file (a project, an OpenOffice Draw or a Word document) is given
// and what it returns. A reader works on the file alone and changes nothing of the document: the
// application commits what it returns, so a file that cannot be read leaves the document as it
// was.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "core/document.h"
#include "core/object_record.h"
#include "io/project_record_file.h"
#include "platform/sys/external_tool.h"
#include "platform/sys/status.h"
#include "platform/sys/tool_session.h"

namespace tivaro {

// Reads a picture file into a record's pixels and their size (the fill's or the line's,
// whichever the reader is for); on failure the record is as it was and the result says why,
// naming the file.
using PictureReader = std::function<Status(const std::string& path, ObjectRecord& record)>;

// Reads the picture an SVG drawing was rasterised into, as the picture of that drawing, into a
// record's fill pixels and their size; as a PictureReader otherwise.
using DrawingPictureReader =
    std::function<Status(const std::string& path, ObjectRecord& record, const SvgDrawing& drawing)>;

// A reader that reads nothing.
inline Status no_picture_reader(const std::string& path, ObjectRecord&)
{
    return Status::failure("No picture is read here: " + path);
}

// Told how far a reader has come, 0 to 100.
using ReadProgress = std::function<void(int percent)>;

// The configured paths of the external tools (the Settings window's strings), by tool.
struct ToolPaths {
    std::array<std::string, ExternalToolCount> paths;

    const std::string& operator[](ExternalTool tool) const { return paths[static_cast<std::size_t>(tool)]; }
    std::string& operator[](ExternalTool tool) { return paths[static_cast<std::size_t>(tool)]; }
};

// What a reader needs besides the file.
struct ReadRequest {
    ToolPaths tools;
    // Record 0 of the document the file will replace, and its page size: a Word document's
    // blocks take its unit, landscape flag and page, a project's table groups count its type word.
    ObjectRecord document_record;
    double page_width = 595.0;
    double page_height = 842.0;
    // Without readers, no picture is read: a picture object keeps no pixels.
    PictureReader read_picture = no_picture_reader;
    PictureReader read_line_picture = no_picture_reader;
    // None: the picture of a drawing is read with read_picture, and keeps no drawing.
    DrawingPictureReader read_drawing_picture;
    ReadProgress progress = [](int) {};
    // The session the reader's tools run in (one time budget for the whole file, and who waits
    // while they run); none: each tool blocks until it ends or meets its own limit. A file whose
    // session ended (the user stopped a tool, or the time ran out) is refused.
    ToolSession* session = nullptr;
};

// The records a reader made, by the index each takes in the document (from 1 on). A record is
// made cleared, with every one before it, when its index is first asked for; a record keeps its
// place while more are made.
class ImportRecords {
public:
    ObjectRecord& operator[](int index);
    const ObjectRecord& operator[](int index) const;
    // The highest index made, 0 when none.
    int made() const { return static_cast<int>(records_.size()); }

private:
    std::deque<ObjectRecord> records_;  // records_[0] is record 1
};

// The five texts of the "Meta" window, in the order of its gadgets.
struct MetaTexts {
    std::string creation_date;
    std::string title;
    std::string subject;
    std::string description;
    std::string editing_cycles;
};

// What a reader read. When status says the file was refused, nothing else is set and the
// document must stay as it was; its message is the requester text that says why.
struct ImportResult {
    Status status = Status::success();
    // The records of the document from record 1; records made beyond count are records the
    // reader gave back, cleared.
    ImportRecords records;
    int count = 0;
    int selected = 0;                       // the object selected once the document is replaced
    std::optional<int> doc_page_count;      // the last group of table cells or text blocks
    std::optional<int> picture_count;       // the pictures the document holds
    std::optional<PageSizeText> page_size;  // texts, as the "Size" window takes them
    std::optional<MetaTexts> meta;
    // A requester text told once the document is replaced (what the reader left out or cut): an
    // OpenOffice Draw document's as information, a Word document's as an error.
    std::string notice;
};

// A refused file: the requester text that says why.
ImportResult refused_import(const std::string& text);

// Moves the records a reader made into the document's table, from record 1 on; the count and the
// rest of the document are the committer's to set.
void move_records(ImportResult& result, Document& doc);

}  // namespace tivaro
