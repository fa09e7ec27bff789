#pragma once
// Reading back the PostScript that the Word converter (antiword) writes: font changes, colours,
// positions, text strings and page ends become text blocks ("%d+kasten" anchors and "%dkasten"
// blocks) numbered as the document's records. Everything here works on text alone, so that it
// can be fed any stream; running the converter is the Word import's business.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_record.h"
#include "io/import_result.h"

namespace tivaro {

// The converter's output as the import reads it.
struct PsStream {
    int line_count = 0;                       // lines up to and including "%%EOF" (or the file's end)
    bool has_pages = false;                   // a "%%Page:" line was found
    std::vector<std::string> document_fonts;  // the PostScript fonts its header lists as used
    std::vector<std::string> page_lines;      // the lines after the first "%%Page:", to "%%EOF"
    double paper_width = 0.0;                 // its pages' width ("%%BoundingBox:"); 0 when not told

    // An output of PsFailedLineCount lines or fewer, or one without pages, holds no document:
    // the converter failed.
    bool holds_document() const;
};

inline constexpr int PsFailedLineCount = 10;

// How the stream's Courier is read. antiword sets three kinds of text in Courier that the document
// does not: the face the import mapped to Courier so that Debian's antiword writes the document at
// all (see word_table_font.h), its own table rows, and all the text of a document whose fonts it
// did not read. Only what the document itself sets in a Courier face stays in Courier.
struct CourierReading {
    // The PostScript font the face mapped to Courier would have been set in, with its weight and
    // slant; empty when no face was mapped.
    std::string mapped_face;
    // The document's body face as a PostScript font, for table text and for a document set wholly
    // in Courier; empty: the face of most of the document's text.
    std::string body_face;
    // Every Courier face stands for the body face, bold and slanted as it is.
    bool courier_is_body = false;
};

// What a PostScript font of the output stands for when the import gave antiword a font-name table
// of its own (see word_faces.h): the family drawn, its weight and slant, and whether antiword
// measured the text with that family's widths.
struct PsFace {
    std::string family;
    int bold = 0;
    int italic = 0;
    bool measured_alike = true;
};
using PsFaces = std::map<std::string, PsFace, std::less<>>;

// The font antiword sets its table rows in, one string per line of a row.
inline constexpr std::string_view PsTableFont = "Courier";

// The advance of every character of Courier, in font sizes.
inline constexpr double PsCourierAdvance = 0.6;

// The width of the paper antiword is run with (A4), where the output does not tell its own.
inline constexpr double PsDefaultPaperWidth = 595.0;

// One line of text as the stream set it: begun by a moveto, continued by the strings that follow
// it without one.
struct PsTextLine {
    int head = 0;            // the block that holds the line's text
    std::vector<int> parts;  // the blocks of the strings that continued it, each a run of its own
    int page = 0;
    double x = 0.0;  // where the moveto put it, PostScript points (y upwards)
    double y = 0.0;
    double points = 0.0;  // the size of its font as the stream gives it
    std::string font;     // its PostScript font
    // A string of it was set in a font whose widths are not those of the face drawn (a Courier
    // that stands for another face, or a stand-in of the import's font-name table): antiword
    // broke the line with other widths than the page draws it in.
    bool foreign_widths = false;
};

// One reading of a page stream: what the blocks take from the document, the stream's state and
// the blocks made.
struct PsReader {
    // The document the blocks are made for: its page size, and the unit and landscape flag of
    // its record 0.
    double PageWidth = 595.0;
    double PageHeight = 842.0;
    int landscape = 0;
    std::string unit;

    // The page stream being parsed (any number of lines; a long document never overruns it).
    std::vector<std::string> PsLines;

    // How the stream's Courier stands for other faces, and what the fonts of the import's own
    // font-name table stand for (set before the reading; empty: the fonts as antiword names them).
    CourierReading courier;
    PsFaces faces;

    // The current font, colour and position of the stream. Each reading starts them afresh (see
    // start_ps_import); then they follow the stream's font changes, colours and movetos.
    char PsFontFamily[FontNameSize] = {};  // "Arial", "Times New Roman" or "Courier New"
    int PsFontSize = 0;                    // points
    std::string PsFontName;                // the PostScript font the stream names
    double PsFontPoints = 0.0;             // its size as the stream gives it (halves of points)
    int PsBold = 0;                        // 1 when the current font is bold
    int PsItalic = 0;                      // 1 when it is italic or oblique
    std::uint32_t PsColourR = 0;           // text colour, 32-bit components
    std::uint32_t PsColourG = 0;
    std::uint32_t PsColourB = 0;
    int PsMoveX = 0;       // current point, PostScript points (y upwards),
    int PsMoveY = 0;       // always on the page
    double PsLineX = 0.0;  // where the last moveto put it, fractions kept
    double PsLineY = 0.0;
    // The current font has other widths than the face the blocks take for it (see PsTextLine).
    bool PsForeignWidths = false;
    // The width of the paper antiword laid the pages out on, in points.
    double PsPaperWidth = PsDefaultPaperWidth;
    int PsBlockX = 0;  // the page's anchor block, page points (y down)
    int PsBlockY = 0;
    int DocCurrentPage = 1;  // page given to the blocks being made

    // The block being made (ImportObjectIndex), whether a moveto started a line since the last
    // string (ImportPage), whether the next block anchors a page (ImportMode), the block that
    // holds the text of the line being written (0: none yet on this page), and the strings that
    // found no free record.
    int ImportObjectIndex = 0;
    int ImportPage = 0;
    int ImportMode = 0;
    int PsLineHead = 0;
    int PsDroppedStrings = 0;
    // The blocks made of table cells, which take the document's body face when the reading ends.
    std::vector<int> PsTableCells;
    // The lines of text made, in the order of the stream.
    std::vector<PsTextLine> PsTextLines;

    // The blocks made, from record 1; DocPageCount is the group of the page being read.
    ImportRecords ObjectTable;
    int ObjectCount = 0;
    int DocPageCount = 0;
    PsReader() = default;
    // A reading for the document the request describes.
    explicit PsReader(const ReadRequest& request);
};

inline constexpr std::string_view PsDefaultFontFamily = "Times New Roman";
inline constexpr int PsDefaultFontSize = 12;

// The text of a line as the stream set it: its blocks' texts one after the other.
std::string ps_line_text(const PsReader& p, const PsTextLine& line);

// Reads the converter's output: counts its lines up to "%%EOF", notes the fonts its header lists
// ("%%DocumentFonts:" and its "%%+" continuations) and keeps the page stream.
PsStream read_ps_stream(std::istream& in);

// Makes the text blocks of a page stream from record 1 on (the reader's earlier blocks are
// forgotten) and sets ObjectCount and DocPageCount. Strings beyond the table's last record are
// left out; returns how many were.
int parse_ps_stream(PsReader& p, std::vector<std::string> lines);

// Sets the stream state for a new reading: no blocks, page 1, group 1, record 1, default font
// and colour, position at the top left of the page.
void start_ps_import(PsReader& p);

// One line of the page stream: a string makes a block; "showpage", "setrgbcolor", "moveto" and
// "ChgFnt" change the state. Operators are looked for outside the string only.
void parse_ps_line(PsReader& p, std::string_view line);

// The PostScript font a "ChgFnt" line names (the first name after a "/"; empty when none).
std::string_view ps_font_name(std::string_view line);

// Take a "ChgFnt", "moveto", "rmoveto" or "setrgbcolor" line into the stream state. Positions
// are bound to the page; a "moveto" starts a new line of text, an "rmoveto" (raised or lowered
// text) moves the current point by its numbers and keeps the line.
void ps_change_font(PsReader& p, std::string_view line);
void ps_moveto(PsReader& p, std::string_view line);
void ps_rmoveto(PsReader& p, std::string_view line);
void ps_setrgbcolor(PsReader& p, std::string_view line);

// Makes block ImportObjectIndex from a line that begins with a string.
void ps_text_to_object(PsReader& p, std::string_view line);

// True for the text of a line of a table row as antiword writes it: the cells between "|"
// separators, each filled with blanks to its column's width.
bool is_table_row(std::string_view text);

// Makes a block of each cell of a table row's line (a string in the table font at the current
// point): at its column, without the separators and the filling blanks, at the size the cell's
// text had before antiword made it smaller for its fixed-width font. Returns the blocks made;
// cells beyond the table's last record are counted as dropped strings.
int ps_table_row_to_objects(PsReader& p, std::string_view text);

// Sets each table cell's text smaller where, as the page draws it, it would reach into the next
// cell of its row or past the page's edge, so that every cell stays in its own room.
void fit_table_cells(PsReader& p);

// Sets the runs of a line smaller where, as the page draws it, the line would reach past the
// paper's edge: the last resort for a line that cannot be broken anew (the table has no record
// left for its new lines).
void fit_lines_to_paper(PsReader& p);

// The string of a line that begins with "(": up to its first unescaped ")", or to the line's end.
std::string_view ps_string_of(std::string_view line);

// Decodes a string's escapes and stores it as the text of block ImportObjectIndex, or, for a
// string that continues a line, behind the text of the block that began that line.
void unescape_ps_string(PsReader& p, std::string_view text);

// The decoded form of a string's escapes (Windows-1252).
std::string decode_ps_string(std::string_view text);

// 1 when text holds at position at a backslash followed by the three digits, or by the
// character; else 0.
int match_octal_escape(std::string_view text, std::size_t at, std::string_view digits);
int match_char_escape(std::string_view text, std::size_t at, char character);

}  // namespace tivaro
