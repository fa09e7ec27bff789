#pragma once
// Fill and line paint: how an object's paint fields become paint on a context. Shared by every
// kind, the outlined text and the file output.

#include <cairo.h>

#include "core/object_record.h"
#include "core/working_size.h"

namespace tivaro {

// A colour and its opacity, each 0..1.
struct PaintColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// The line a linear gradient runs along (its ends take the stops at 0.1 and 0.9); a radial
// gradient takes x1 as its outer radius. In the context's current coordinates.
struct GradientLine {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// Has *seen set whenever something drawn through cr is painted with a pattern (a gradient or a
// picture) rather than a plain colour; seen must outlive cr's drawing.
void watch_patterns(cairo_t* cr, bool* seen);

// A stored colour and opacity (0..255) as drawn.
PaintColour paint_colour(const Rgb& rgb, int alpha);

// Fills the current path by the fill kind (0 none, 1 colour, 2 linear and 3 radial gradient,
// 4 the record's fill picture, stretched over the box of the working sizes unless tiled) and
// keeps the path. angle: the gradient angle in radians.
void apply_fill_style(cairo_t* cr, const ObjectRecord& record, const WorkingSize& size, double angle, int kind,
                      const PaintColour& fill, const PaintColour& stop1, const PaintColour& stop2,
                      const GradientLine& line);

// Strokes the current path by the line paint kind (0 invisible, 1 colour, 2 and 3 the current
// source, 4 the record's line picture) with the context's width, dash and join. The path is
// consumed for every kind. angle and line are accepted for symmetry and not used.
void apply_line_style(cairo_t* cr, const ObjectRecord& record, double angle, int kind, const PaintColour& colour,
                      const GradientLine& line);

// True when the tiled picture fill of the current path, drawn into a file, needs no tiles:
// the path lies within the first tile (width x height), as a picture object's own rectangle
// does. The file then shows the picture as an image of its own (which its readers draw and
// extract as such), not as a pattern. The page image keeps its tiles, whose edges it has always
// drawn so.
bool within_first_tile(cairo_t* cr, float width, float height);

// The gradient line of a framed object: along the top edge of its working box
// width x height x scale, centred on the frame origin.
GradientLine box_gradient_line(const ObjectRecord& record, const WorkingSize& size);

// apply_fill_style and apply_line_style with everything taken from the record and its working
// sizes, as the object frame calls them.
void fill_record_path(cairo_t* cr, const ObjectRecord& record, const WorkingSize& size);
void stroke_record_path(cairo_t* cr, const ObjectRecord& record, const WorkingSize& size);

}  // namespace tivaro
