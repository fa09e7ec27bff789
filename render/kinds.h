#pragma once
// The kind routines: each draws one record (r, which is the document's record index) into the
// drawing context it is given, with the working sizes that its kind's rule gives
// (core/working_size.h); none writes into the record. The page image and the file output call
// the same routines, each with its own context and options. Each leaves the cairo context's
// state as it found it.

#include "core/object_record.h"
#include "core/working_size.h"
#include "render/draw_context.h"

namespace tivaro {

using KindRoutine = void (*)(const DrawContext& dc, const ObjectRecord& r, int index, const WorkingSize& size);

void draw_rectangle(const DrawContext& dc, const ObjectRecord& r, int index,
                    const WorkingSize& size);  // "rechteck"
void draw_circle(const DrawContext& dc, const ObjectRecord& r, int index,
                 const WorkingSize& size);  // "kreis"
void draw_ellipse(const DrawContext& dc, const ObjectRecord& r, int index,
                  const WorkingSize& size);  // "elipse"
void draw_line(const DrawContext& dc, const ObjectRecord& r, int index,
               const WorkingSize& size);  // "line"
void draw_custom_shape(const DrawContext& dc, const ObjectRecord& r, int index,
                       const WorkingSize& size);  // "customshape"
void draw_polyline(const DrawContext& dc, const ObjectRecord& r, int index,
                   const WorkingSize& size);  // "poly"
void draw_picture(const DrawContext& dc, const ObjectRecord& r, int index,
                  const WorkingSize& size);  // "bild", "SVG"
void draw_cells(const DrawContext& dc, const ObjectRecord& r, int index,
                const WorkingSize& size);  // "kasten"
void draw_text_object(const DrawContext& dc, const ObjectRecord& r, int index,
                      const WorkingSize& size);  // "text"

// Draws record index of the context's document by every kind whose word occurs in its type
// word, in drawing order (a word holding two kind words is drawn by both), each with the sizes
// its rule gives. Used by the render pass and the file output alike; the record is left as it
// is.
void draw_record(const DrawContext& dc, int index);

}  // namespace tivaro
