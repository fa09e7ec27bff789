#pragma once
// antiword breaks a paragraph into lines with the widths of the font it sets it in. Text that it
// sets in Courier and the import draws in another face (see CourierReading), or in a stand-in
// font for a family it does not know (see word_faces.h), was broken with other widths than its
// face's own: drawn in its face, a line would end well short of the text column, or run past it.
// Such paragraphs are joined again and broken anew, each run keeping its look.
//
// The PostScript does not tell a line antiword ended for want of room from one the document ends
// (a paragraph's end, an explicit break); antiword's text output without line breaking does: it
// holds one line for each line the document itself ends.

#include <string_view>

#include "io/word_postscript.h"

namespace tivaro {

// The text column antiword lays its pages out in, in PostScript points: its margins are fixed
// (72 points on the left, 48 on the right) and it counts the width in whole default characters.
struct PsTextColumn {
    double left = 0.0;
    double width = 0.0;
};
PsTextColumn ps_text_column(double paper_width);

// Marks the lines that reach past antiword's text column as the page draws them as measured with
// other widths, so that they are broken anew; blanks at the end of such a line, which draw
// nothing, are dropped first.
void mark_overlong_lines(PsReader& p);

// True when the reading holds lines that antiword measured with other widths than their faces'.
bool has_foreign_width_lines(const PsReader& p);

// Breaks anew, at the width of antiword's text column and with the metrics of the face they are
// drawn in, the paragraphs of the reading's lines that antiword measured with other widths.
// unbroken is antiword's text output of the same document without line breaking ("-w 0"): a line
// of the stream that it does not show continued on the next stays ended, and so does every line
// when it is empty. Each paragraph keeps its indents and its alignment (a centred or
// right-aligned line is set anew in its place), every other line stays as it is. The blocks of
// lines no longer needed leave the reading (ObjectCount shrinks), and what follows on their page
// moves up into the room they leave; a paragraph that needs more lines than antiword gave it gets
// them, and what follows moves down (a run that a line break divides takes a new block, unless
// the table has no record left: then the paragraph stays as it was).
void rewrap_foreign_lines(PsReader& p, std::string_view unbroken);

}  // namespace tivaro
