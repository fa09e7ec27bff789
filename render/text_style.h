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

// The scaled font that cairo draws the context's text with: its face, size, transformation and
// the target's font options. Null when the font back end cannot take that size on the target
// (asking it would break the face for the rest of the run) or the font is in error: text in it is
// not drawn, since drawing it would leave the context in an error state for the rest of the page.
// The font is made apart from the context, so that an error of the font back end stays in it.
cairo_scaled_font_t* context_scaled_font(cairo_t* cr);

// Measures the area's TextLine in the context's scaled font into its TextExtents. False when the
// line is no UTF-8 or the font back end cannot take it (see context_scaled_font): such a line is
// not drawn.
bool measure_text_line(cairo_t* cr, TextWorkArea& text);

// Strokes the record's underline (1 single, 2 double; other values none) in the text colour,
// width 1, from x0 to x1, 2 points below baseline and, for a double one, 4 points below.
void stroke_underlines(cairo_t* cr, const ObjectRecord& record, double x0, double x1, double baseline);

}  // namespace tivaro
