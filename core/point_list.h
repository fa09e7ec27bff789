#pragma once
// The point list: the text form of a polyline's vertices, kept in a record's path field.
// Entries "xL y_," (straight vertex, open list), "xC y_," (smoothed vertex), with "-" in place
// of "_" for a closed list; only the first entry's mark counts. "xM y_," begins a further piece
// of the outline there (the outline does not run to it from the vertex before): a list of
// several pieces is filled by the even-odd rule, so that a piece inside another is a hole. Numbers always use "." as the
// decimal point, whatever the locale, since "," separates the entries.

#include <array>
#include <string>
#include <string_view>

#include "core/document.h"
#include "core/object_record.h"
#include "core/working_size.h"

namespace tivaro {

// How many vertices the renderer reads of one list; later entries are not drawn.
inline constexpr int MaxPolylineVertices = 150;

// What the polyline tool writes when armed, until the first vertex replaces it.
inline constexpr const char* PointListPlaceholder = "0L 0-,";

// One vertex as drawn: in the object frame, whose (0, 0) is the centre of the record's box.
struct PolylineVertex {
    float x = 0.0f;
    float y = 0.0f;
    bool smoothed = false;      // "C": the outline is pulled toward it instead of passing through
    bool closed = false;        // the list's mark; read from the first vertex only
    bool starts_piece = false;  // "M": a further piece of the outline begins here
};

using PolylineVertices = std::array<PolylineVertex, MaxPolylineVertices>;

// Reads the point list of record `record` of the document into `vertices`, turned into the object
// frame, and returns how many it read (0 to MaxPolylineVertices). Malformed entries (no y part, a
// part that does not start with a number) and vertices that are no number or lie beyond any page
// are skipped.
int parse_point_list(const Document& doc, int record, PolylineVertices& vertices);

// The same for a record drawn with the given working sizes (the frame is centred on them).
int parse_point_list(const ObjectRecord& record, const WorkingSize& size, PolylineVertices& vertices);

// One entry as the canvas writes it, with the numbers in the shortest general form ("%g");
// starts_piece writes the entry that begins a further piece.
std::string format_point_list_entry(float x, float y, bool smoothed, bool closed, bool starts_piece = false);

// Appends an entry to the record's point list. A list that would no longer fit its field is
// left as it was, and the result is false.
bool append_point_list_entry(ObjectRecord& record, std::string_view entry);

}  // namespace tivaro
