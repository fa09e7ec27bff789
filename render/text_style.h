#pragma once
// How a text line is set: the record's face and size, its colour, the measuring of the prepared
// line (a text work area's TextLine) into its TextExtents and its underlines. Shared by the text
// frames, the outlined text and the table cells.

#include <cairo.h>

#include "core/object_record.h"
#include "core/text_lines.h"

namespace tivaro {

// Selects the face of the record's font_name with its font_slant (0 normal, 1 italic,
// 2 oblique) and font_weight (0 normal, 1 bold); other slant or weight values select no face,
// and the face the context has stays. Sets the font size to font_size (never scaled).
void set_record_font(cairo_t* cr, const ObjectRecord& record);

// Sets the source to the record's text colour and text opacity.
void set_text_source(cairo_t* cr, const ObjectRecord& record);

// Measures the area's TextLine with the context's font and transformation into its TextExtents.
// False when the font back end cannot take the line (not UTF-8, a size on the target it cannot
// set, or an error of its own): drawing it would leave the context in an error state for the
// rest of the page, or the face broken for the rest of the run, so it is not drawn.
bool measure_text_line(cairo_t* cr, TextWorkArea& text);

// Strokes the record's underline (1 single, 2 double; other values none) in the text colour,
// width 1, from x0 to x1, 2 points below baseline and, for a double one, 4 points below.
void stroke_underlines(cairo_t* cr, const ObjectRecord& record, double x0, double x1,
                       double baseline);

}  // namespace tivaro
