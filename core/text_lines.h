#pragma once
// Text lines: an object's text is one Windows-1252 string with lines split by '\n'; cairo draws
// UTF-8. Every routine that draws text (page and file output alike) goes through these, one line
// at a time: count the lines, cut one out, prepare it (UTF-8, list bullet, typographic quotes)
// into the TextLine of a text work area, then measure and draw it before preparing the next.

#include <cstddef>
#include <string>
#include <string_view>

namespace tivaro {

inline constexpr std::size_t TextLineMax = 299;     // bytes of one line as cut from a text
inline constexpr std::size_t TextLineSize = 320;    // prepared UTF-8 line and its terminator
inline constexpr std::size_t TextWorkSize = 10000;  // a whole object text and its terminator
inline constexpr std::size_t TextLinesCount = 300;  // line buffers of a cell's text

// Extents of the last measured line, as the graphics library reports them.
struct LineExtents {
    double x_bearing = 0.0;
    double y_bearing = 0.0;
    double width = 0.0;  // ink width, used for alignment and underlines
    double height = 0.0;
    double x_advance = 0.0;
    double y_advance = 0.0;
};

// Where the text of one drawing is prepared and measured, a line at a time. The page image has
// one and each export one of its own; at about 100 kB it belongs in static or heap storage.
struct TextWorkArea {
    // The last prepared line, zero-terminated UTF-8; written only by prepare_text_line.
    char TextLine[TextLineSize] = {};
    // Working copy of a cell's text and its lines, from which the cell's measures are taken;
    // filled only by split_text_block.
    char TextWork[TextWorkSize] = {};
    char TextLines[TextLinesCount][TextLineMax + 1] = {};
    // Extents of the last measured line.
    LineExtents TextExtents;
    // How many of TextLines the last split filled (all of them may hold something at first).
    std::size_t lines_in_use = TextLinesCount;
};

// Number of lines: newlines plus one, so never less than 1.
int text_line_count(std::string_view text);

// Line n (from 0) without its newline, cut to TextLineMax bytes; empty when there is no line n.
std::string text_line_at(std::string_view text, int n);

// Leaves the line, converted to UTF-8, in the area's TextLine. Unless plain is set, a leading digit (and a
// dot after it) gives way to the bullet of bullet_style 0..3, and straight double quotes become
// the opening and closing marks of quote_style 1 (German) or 2 (French). A tab becomes the spaces
// up to the next tab stop (every eighth character). A line that would not fit is cut at a whole
// character.
void prepare_text_line(TextWorkArea& area, std::string_view line, int quote_style, int bullet_style, int plain);

// The area's TextLine as a view.
std::string_view text_line(const TextWorkArea& area);

// Measures of a cell's line block: its line count and the byte length of its longest line.
struct TextBlockMeasures {
    int line_count = 1;
    std::size_t longest_line = 0;
};

// Copies text into the area's TextWork and splits it into its TextLines (the first
// TextLinesCount lines, each cut to TextLineMax bytes; nothing of an earlier text is left in
// them); the measures cover every line of this text alone.
TextBlockMeasures split_text_block(TextWorkArea& area, std::string_view text);

}  // namespace tivaro
