#pragma once
// The kind routines: each draws one record (r, which is ObjectTable[index]) into the context it
// is given, with the working sizes that its kind's rule gives (core/working_size.h); none writes
// into the record. render_page calls them with CanvasContext and CanvasDrawing; the file output
// calls the same routines with its own context and ExportDrawing (DocumentExportDrawing). Each
// leaves the context's state as it found it.

#include <cairo.h>

#include "core/object_record.h"
#include "core/working_size.h"
#include "render/draw_options.h"

namespace tivaro {

using KindRoutine = void (*)(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                             const DrawOptions& options);

void draw_rectangle(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                    const DrawOptions& options);  // "rechteck"
void draw_circle(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                 const DrawOptions& options);  // "kreis"
void draw_ellipse(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                  const DrawOptions& options);  // "elipse"
void draw_line(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
               const DrawOptions& options);  // "line"
void draw_custom_shape(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                       const DrawOptions& options);  // "customshape"
void draw_polyline(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                   const DrawOptions& options);  // "poly"
void draw_picture(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                  const DrawOptions& options);  // "bild", "SVG"
void draw_cells(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                const DrawOptions& options);  // "kasten"
void draw_text_object(cairo_t* cr, const ObjectRecord& r, int index, const WorkingSize& size,
                      const DrawOptions& options);  // "text"

// Draws the record by every kind whose word occurs in its type word, in drawing order (a word
// holding two kind words is drawn by both), each with the sizes its rule gives. Used by the
// render pass and the file output alike; the record is left as it is.
void draw_record(cairo_t* cr, int index, const DrawOptions& options);

}  // namespace tivaro
