#pragma once
// What the parts of the OpenOffice Draw import share: the import in progress (the elements of
// "content.xml", the gradients and styles of the document, what went wrong along the way and the
// records it makes), and the reading of numbers, lengths, angles and colours as the document's
// XML writes them.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_record.h"
#include "io/import_result.h"
#include "io/odg_pages.h"
#include "io/odg_style_sheet.h"
#include "io/text_search.h"

namespace tivaro {

// One "draw:gradient" of "styles.xml". A radial gradient keeps its end colour as colour 1 and its
// start colour as colour 2, every other style the other way round.
struct GradientRecord {
    std::string name;
    std::string style;  // "linear", "radial", "axial" ...
    Rgb rgb1 = {};
    Rgb rgb2 = {};
    int start_intensity = 100;  // percent
    int end_intensity = 100;
    int angle_tenths = 0;  // tenths of a degree
};

// How the records draw a gradient style of the document: as a linear (fill kind 2) or a radial
// (3) gradient; the styles they have no kind for as the nearest, told. Centred styles run from
// their end colour in the middle to their start colour outside.
struct GradientKind {
    std::string_view style;
    int fill_kind = 2;
    bool centred = false;
    bool nearest = false;  // drawn as the nearest kind, not as its own
};

// The kind of a "draw:style" value; null for a style that names none.
const GradientKind* gradient_kind(std::string_view style);

// What an import had to leave out or cut; told to the user once, at its end.
struct OdgImportNotes {
    bool too_many_objects = false;     // the table was full: later objects were not read
    bool text_cut = false;             // a text longer than an object holds
    bool points_cut = false;           // a point list longer than an object holds
    bool points_thinned = false;       // an outline with more vertices than a polyline draws
    bool shapes_as_boxes = false;      // a custom shape of no outline the import knows: its box drawn
    bool shape_holes_filled = false;   // a custom shape's hole, drawn as an outline over its fill
    bool picture_refused = false;      // a picture reference that points out of the document
    int pictures_unread = 0;           // pictures of the document that could not be read
    std::string picture_unread_why;    // why the first of them could not
    bool characters_replaced = false;  // a character that a text cannot hold became "?"
    int underlay_left_out = 0;         // the first page whose master objects found no room
    bool hatch_left_out = false;       // a page's hatch whose lines lie too close to draw
    bool text_size_cut = false;        // a text larger than the largest size a text takes
    bool gradients_nearest = false;    // gradients of a kind the records draw only as the nearest
};

// One import of a document, from its members to its records: everything the parts of the import
// share while they read it. Made afresh for each import.
struct OdgImport {
    // The gradients of "styles.xml", in document order.
    std::vector<GradientRecord> GradientTable;
    // The styles of both members, by family and name.
    OdgStyleSheet styles;
    // The page layouts, master pages and the pages that use them.
    OdgPageSheet pages;
    // "content.xml" cut at every "<": one element per entry (its tag, attributes, ">" and the
    // text up to the next "<"), in document order. The element readers cut entries in place once
    // read.
    std::vector<std::string> XmlElements;
    int XmlElementCount = 0;
    // The folder the document was unpacked into; its pictures are read from there.
    std::filesystem::path OdgFolder;
    // What had to be left out or cut; told to the user once, at the end.
    OdgImportNotes ImportNotes;

    // The records made, from record 1; ImportObjectIndex is the one being filled, ImportPage the
    // page new objects get, ImportMode how a line element's points are read.
    ImportRecords ObjectTable;
    int ObjectCount = 0;
    int ImportObjectIndex = 0;
    int ImportPage = 1;
    int ImportMode = 0;
    int PictureCount = 0;
    // The records made whose text shows a field (a page number): a master's are made anew for
    // every page.
    std::vector<int> FieldRecords;
    // Records that the table holds beyond ObjectTable while a master page's objects are read
    // apart from it, and the drawing elements still to be read: room a text set in several
    // objects must leave.
    int RecordsElsewhere = 0;
    int ElementsAhead = 0;

    // Reads the pictures of frames into their records (none when not given), and SVG pictures
    // through the request's converter.
    PictureReader read_picture = no_picture_reader;
    PictureReader read_svg = no_picture_reader;
    ReadProgress progress = [](int) {};
    ToolPaths tools;

    OdgImport() = default;
    // An import with the request's tools, picture reader and progress.
    explicit OdgImport(const ReadRequest& request);
};

// Counts a picture of the document that could not be read, keeping the reader's reason for the
// first: the import tells it once, at its end.
void note_unread_picture(OdgImport& odg, const std::string& why);

// How far a length of the document may reach, in points, either way: no page comes near it
// (about 350 metres), so only a broken or hostile file is cut by it.
inline constexpr float MaxOdgLength = 1.0e6f;

// The number at the start of text ("%g" form, "." as the decimal separator whatever the
// locale); 0 when none starts there. used (when given) receives the count of characters read.
float parse_number(std::string_view text, std::size_t* used = nullptr);

// value brought into low..high and cut towards zero; a value that is no number gives low.
// Every number of the document passes through here before it becomes a whole number.
int clamped_int(double value, int low, int high);

// A percentage (0..100 after clamping) as an opacity 0..255, cut towards zero.
int percent_to_alpha(double percent);

// The unit that LibreOffice reads a length of the document in when it names none: its own
// hundredths of a millimetre (ODF's lengths always name one; other programs' files leave it out).
inline constexpr std::string_view BareLengthUnit = "mm100";

// A length such as "2.54cm", "25mm", "1in", "12pt" or "3pc" in points, each unit by its own factor;
// a number without a unit counts in bare_unit, one with an unknown unit as centimetres. The result
// lies within +-MaxOdgLength.
float odg_length(std::string_view text, std::string_view bare_unit = BareLengthUnit);

// An angle such as "300" (tenths of a degree), "30deg", "0.5rad" or "33grad" in tenths of a
// degree, cut towards zero.
int odg_angle_tenths(std::string_view text);

// "#rrggbb" as three colour components (each byte in the top byte); false, out unchanged, when
// the text is no such colour.
bool parse_odg_colour(std::string_view text, Rgb& out);

// The file that a name inside the document refers to, when it lies inside folder (links
// resolved); nullopt for absolute names, names that climb out and links that lead out.
std::optional<std::filesystem::path> path_inside(const std::filesystem::path& folder, std::string_view name);

// The text cut at every separator; empty stretches give no piece.
std::vector<std::string> cut_text(std::string_view text, char separator);

// Where an element's tag ends: its ">" outside attribute values; npos when it has none.
std::size_t xml_tag_end(std::string_view element);

// An element's name: "text:p" of `text:p text:style-name="P1">`, "/text:p" of its closing tag.
std::string_view xml_tag_name(std::string_view element);

// Whether the element's tag closes itself (`draw:rect svg:x="1cm"/>`).
bool xml_empty_element(std::string_view element);

// The value of the attribute name in an element's tag, entities decoded; empty when it has none.
std::string xml_attribute(std::string_view element, std::string_view name);

}  // namespace tivaro
