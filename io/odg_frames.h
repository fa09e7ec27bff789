#pragma once
// Frames of an OpenOffice Draw document ("draw:frame"): a picture, read from the document's own
// folder, or a text box.

#include <string_view>

#include "io/odg_state.h"

namespace tivaro {

// What every record of the import starts with: no line or fill picture, a plain line, one fill
// repeat, centimetres as its unit, the page being read.
void set_odg_record_defaults(const OdgImport& odg, ObjectRecord& record);

// The frame that starts at element element_index made a picture record: the first of its
// pictures (reference, then the replacements that follow it) that can be read; an SVG picture
// goes through the SVG import where the converter is there, ahead of the picture that stands in
// for it. A picture that cannot be read at all leaves a picture object without pixels, named
// after the frame's first picture.
void read_frame_picture(OdgImport& odg, ObjectRecord& record, std::string_view reference, int element_index);

// The frame made a text box: a rectangle that carries the text read into it.
void set_text_box(const OdgImport& odg, ObjectRecord& record);

}  // namespace tivaro
