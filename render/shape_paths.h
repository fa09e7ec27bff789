#pragma once
// The outlines of the basic shapes around their box centre, apart from their drawing, so the
// outline itself can be checked.

#include <cairo.h>

namespace tivaro {

// A w x h rectangle centred on the origin whose corners are arcs of radius (not limited to half
// the box: a larger radius makes the arcs overlap), closed.
void rounded_rectangle_path(cairo_t* cr, double w, double h, double radius);

// The ellipse of diameters ex x ey at scale, four cubic curves whose control points lie at half
// of each half-axis from the axis points, closed.
void ellipse_path(cairo_t* cr, float ex, float ey, float scale);

// The outline of custom shape kind 0 to 14 (in the shape chooser's order: four stars,
// three regular polygons, two triangles, cross, callout, three block arrows, heart) for a w x h
// box centred on the origin. Stars and regular polygons are inscribed in the w x w square; the
// callout's tail reaches below the box. Any other kind adds nothing to the path.
void custom_shape_path(cairo_t* cr, int kind, float w, float h);

}  // namespace tivaro
