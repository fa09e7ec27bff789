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

}  // namespace tivaro
