#pragma once
// A new object as the GUI makes it, for documents built in code (no test framework).

#include <string_view>

#include "core/colour.h"
#include "core/document.h"
#include "core/object_record.h"

namespace tivaro::test {

// Appends a record to doc with the defaults of a new GUI object (page doc.CurrentPage, scale 1,
// line width 1 in opaque black, white fill of kind none, all opacities 255, Arial 18, the
// document's unit) and the given type word. Null when the table is full.
ObjectRecord* append_new_object(Document& doc, std::string_view type_word);

// A colour from its red, green and blue bytes.
inline Rgb rgb(int r, int g, int b)
{
    return Rgb{byte_to_colour(r), byte_to_colour(g), byte_to_colour(b)};
}

}  // namespace tivaro::test
