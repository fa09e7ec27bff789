#pragma once
// Line ends of an OpenOffice Draw document ("draw:marker"): arrowheads and other marks drawn at
// the width the style gives them, as filled outlines of their own at the ends of a line.

#include <string_view>

#include "io/odg_state.h"

namespace tivaro {

// The ends of record record_index, a polyline drawn with the line-end marks of its graphic
// style, given the marks of the document at the width the style asks ("draw:marker-start-width",
// "draw:marker-end-width"): each a filled outline of the line's colour in a record after it, the
// record's own small mark taken away. Records that are turned, sheared or mirrored, marks the
// document does not define and a table without room keep the record's own marks.
void add_odg_line_ends(OdgImport& odg, int record_index, std::string_view graphic_style);

}  // namespace tivaro
