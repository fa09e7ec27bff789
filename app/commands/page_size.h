#pragma once
// The page size typed or chosen in the "Size" window made the document's page size.

#include <optional>
#include <string_view>

#include "core/document.h"
#include "core/editor_state.h"

namespace tivaro {

struct Gadgets;

// One side of the page as the size strings give it: a decimal number ("," or ".") followed
// somewhere by "cm" or "inch", or else a whole number of points; anything after the number is
// ignored. The result is cut toward zero to whole points. None when no number can be read; a
// number too large for any page gives infinity.
std::optional<double> page_side_points(std::string_view text);

// Reads the "Size" window's width and height strings and its landscape check mark into the
// document's PageWidth, PageHeight and record 0's landscape flag, and gives the canvas the page's
// size at the editing state's zoom (the canvas's document and editing state). A side that
// cannot be read, is 0 or less, or is larger than 14,400 points is refused with an error
// requester: nothing changes then. It does not draw; callers render the page afterwards.
// Returns 0 when the size was taken, -1 when it was refused.
int apply_page_size(const Gadgets& g, Document& doc, const EditorState& ed);

}  // namespace tivaro
