#pragma once
// antiword's font-name table: the lines that tell which PostScript font it sets each face of a
// document's fonts in ("Word font name, italic, bold, PostScript font, special"). The Word import
// writes private copies of it (see word_table_font.h) and reads back, through it, which face
// antiword would have used where the output shows another.

#include <string>
#include <string_view>

namespace tivaro {

// antiword's own table, where antiword itself would find it ($ANTIWORDHOME, ~/.antiword, its
// shared folder), ending with a line end; a small table of the standard faces when none is found.
std::string antiword_font_table();

// The PostScript font antiword sets the face of the document's font in, with the table given:
// the last line that names the font (case aside) with that slant and weight, else the first "*"
// line's, where antiword picks by the font's pitch and family (pitch_family, the byte a Word font
// table holds for it) between Courier, Helvetica and Times. Empty when no line fits.
std::string postscript_font_for(std::string_view table, std::string_view font, int italic, int bold,
                                unsigned char pitch_family);

// True for Courier and its bold and slanted faces, antiword's fixed-width font.
bool is_courier_face(std::string_view postscript_font);

}  // namespace tivaro
