#pragma once
// The styles of an OpenOffice Draw document applied to the object being imported (record
// ImportObjectIndex of the import). Each property is taken from the style that names it, else
// from the styles it inherits from (its parent chain), else from the document's default style,
// else from the program's own fallback.

#include <string>
#include <string_view>
#include <vector>

#include "io/odg_state.h"

namespace tivaro {

// Where a run of style elements comes from: the common styles of "styles.xml", of which the
// others inherit, or the automatic styles of "content.xml", which the drawing elements name.
enum class StyleOrigin { Common, Automatic };

// Reads the styles, default styles, font faces and transparency gradients among elements (a
// member cut at every "<") into the import's style sheet, up to the end of the automatic styles
// when origin is Automatic.
void read_odg_styles(OdgImport& odg, const std::vector<std::string>& elements, StyleOrigin origin);

// The graphic style named by a "draw:style-name" (or a presentation object's style of the family
// "presentation"): line, fill, gradient, transparency and vertical text alignment. A name that no
// style carries changes nothing.
void apply_odg_graphic_style(OdgImport& odg, std::string_view name, std::string_view family = "graphic");

// The text of a shape in the styles that reach it, each over the one before: the default
// style's, the graphic style's (graphic_style, may be empty), the paragraph style of its
// "draw:text-style-name", that of its first paragraph and the span style of most of its text
// (any may be empty): text colour and opacity, font, size, alignment, weight, slant and
// underline.
void apply_odg_text_styles(OdgImport& odg, std::string_view graphic_style, std::string_view text_style,
                           std::string_view paragraph_style, std::string_view span_style,
                           std::string_view presentation_style = {});

// The same on a record of the caller's: the style of a run of the text, in its own paragraph and
// span styles. What no style of the run names is the program's fallback, not what the record
// held: a run in no span after a coloured one is in the paragraph's colour.
void apply_odg_text_styles_to(const OdgImport& odg, ObjectRecord& record, std::string_view graphic_style,
                              std::string_view text_style, std::string_view paragraph_style,
                              std::string_view span_style, std::string_view presentation_style = {});

// The program's own text style, where no style of a text names one: black, 18 point Arial, plain,
// opaque, at the left.
void set_odg_text_fallback(ObjectRecord& record);

// The styles that reach a paragraph of a shape's text, the nearest first.
struct OdgTextStyleNames {
    std::string_view paragraph;     // the paragraph's own style
    std::string_view text;          // the shape's "draw:text-style-name"
    std::string_view presentation;  // a presentation object's style
    std::string_view graphic;       // the shape's graphic style
};

// A paragraph property (margins, line height, indent) as the styles that reach the paragraph
// give it, the nearest first; empty when none does.
std::string odg_paragraph_property(const OdgImport& odg, const OdgTextStyleNames& names, std::string_view key);

// The fill of a drawing-page style (a page's background) on record: a colour, a gradient or a
// picture. False when the style draws no background the record can hold.
bool apply_odg_page_fill(OdgImport& odg, ObjectRecord& record, std::string_view page_style);

// The hatch of a drawing-page style's fill (or a style of another family's), and whether a colour
// lies beneath it; false when the style's fill is no hatch the document defines.
bool odg_page_hatch(const OdgImport& odg, std::string_view page_style, OdgHatch& hatch, bool& over_colour,
                    std::string_view family = "drawing-page");

// A repeated fill picture's tiles as the style (of the family, by name) lays them over the
// record's box of width x height points: at their size and from their reference point. Nothing
// for other fills.
void place_odg_fill_tiles(OdgImport& odg, ObjectRecord& record, std::string_view family, std::string_view name,
                          float width, float height);

// A mirrored shape of LibreOffice mirrors its outline, not its fill; the records mirror both. A
// linear gradient's angle is turned so that, mirrored with the shape, it runs as the style says.
void keep_gradient_unmirrored(ObjectRecord& record);

// The value of a property of a style (of a family) as its levels resolve it; empty when none.
std::string odg_style_property(const OdgImport& odg, std::string_view family, std::string_view name,
                               std::string_view key);

}  // namespace tivaro
