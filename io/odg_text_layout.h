#pragma once
// The text of an imported shape set as LibreOffice sets it: its paragraphs broken into lines at
// the width of the shape's text area (inside its padding, or the custom shape's own text area),
// measured with the fonts the program draws with; each line at the height of its fonts and its
// paragraph's line height, each paragraph with its spacing above and below. A record draws its
// lines one font size apart in one style, so a text that needs more is set as several text
// frames: one for every stretch of a line in one style, each where LibreOffice puts it.

#include <string_view>

#include "io/odg_geometry.h"
#include "io/odg_state.h"
#include "io/odg_text.h"

namespace tivaro {

// What a shape's text is set from, besides its record.
struct OdgTextFrame {
    std::string_view element;  // the shape's element name: "draw:frame", "draw:custom-shape" ...
    std::string_view graphic_style;
    std::string_view text_style;
    std::string_view presentation_style;
    // A text frame (a text box or a connector's text), whose box may be laid where its text
    // stands when it shows nothing else.
    bool text_box = false;
    const OdgTextStyles* text = nullptr;         // its lines run by run (none: the record's text)
    const EnhancedGeometry* geometry = nullptr;  // a custom shape's, with its text areas
    // The record that holds the text, when not the last one made (a custom shape drawn as several
    // records keeps its text in the first).
    int record = 0;
};

// Sets the text of the frame's record (record ImportObjectIndex unless it names one): as several text frames after it (the record then
// keeps its shape and no text, or, a text frame that shows nothing else, becomes the first of
// them) where the table has room for them, else in the record itself, broken into lines and
// with its box laid where its first line stands. A record without text, or of a kind that draws
// no text frame, is left as it is.
void set_odg_text(OdgImport& odg, const OdgTextFrame& frame);

}  // namespace tivaro
