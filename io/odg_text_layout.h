#pragma once
// The text of an imported shape set as LibreOffice sets it, as far as a record holds it: its
// paragraphs broken into lines at the width of its text area (measured with the fonts the
// program draws with), and a text frame's box placed so that its first line stands where
// LibreOffice puts it and no line is cut off. The line pitch stays the record's font size.

#include <string_view>

#include "io/odg_state.h"

namespace tivaro {

// Sets the text of record ImportObjectIndex, whose graphic style is graphic_style (may be empty);
// text_box tells that it is a text frame (a text box or a connector's text), whose box may be laid
// where its text stands when it shows nothing else. A record without text, or of a kind that
// draws no text frame, is left as it is.
void set_odg_text(OdgImport& odg, std::string_view graphic_style, bool text_box);

}  // namespace tivaro
