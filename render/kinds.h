#pragma once
// The kind routines: each draws one record (by its index in ObjectTable) into the context it is
// given, rewriting the record's working sizes first. render_page calls them with CanvasContext
// and CanvasDrawing; the file output calls the same routines with its own context and
// ExportDrawing (DocumentExportDrawing). Each leaves the context's state as it found it.

#include <cairo.h>

#include "render/draw_options.h"

namespace tivaro {

using KindRoutine = void (*)(cairo_t* cr, int index, const DrawOptions& options);

void draw_rectangle(cairo_t* cr, int index, const DrawOptions& options);     // "rechteck"
void draw_circle(cairo_t* cr, int index, const DrawOptions& options);        // "kreis"
void draw_ellipse(cairo_t* cr, int index, const DrawOptions& options);       // "elipse"
void draw_line(cairo_t* cr, int index, const DrawOptions& options);          // "line"
void draw_custom_shape(cairo_t* cr, int index, const DrawOptions& options);  // "customshape"
void draw_polyline(cairo_t* cr, int index, const DrawOptions& options);      // "poly"
void draw_picture(cairo_t* cr, int index, const DrawOptions& options);       // "bild", "SVG"
void draw_cells(cairo_t* cr, int index, const DrawOptions& options);         // "kasten"
void draw_text_object(cairo_t* cr, int index, const DrawOptions& options);   // "text"

// One entry of the dispatch by type word.
struct KindEntry {
    const char* word;
    KindRoutine draw;
};

// Offers the record to every kind whose word occurs in its type word, in the fixed order of
// the kind table (a word holding two kind words is drawn by both). Used by the render pass and
// the file output alike; drawing for a file leaves the record's working sizes as they were.
void draw_record(cairo_t* cr, int index, const DrawOptions& options);

}  // namespace tivaro
