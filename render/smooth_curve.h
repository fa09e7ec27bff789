#pragma once
// The smoothed step of a polyline: a cubic curve from the previous vertex that is pulled toward
// a smoothed vertex, in whole-number arithmetic so that the page and every file draw the same
// curve.

#include <cairo.h>

namespace tivaro {

// The two control points and the end of one smoothed step.
struct SmoothCurve {
    int c1x, c1y;
    int c2x, c2y;
    int end_x, end_y;
};

// The smoothed step through (x1, y1) from (x0, y0): toward (x2, y2) when the smoothed vertex is
// not the last (i < n - 1), as a straight stretch to (x1, y1) when it is (x2, y2 unused).
// Divisions truncate toward zero. Values must lie within +-1e9.
SmoothCurve smooth_curve_points(int x0, int y0, int x1, int y1, int x2, int y2, int i, int n);

// Appends that curve to the context's path, from its current point.
void smooth_curve_segment(cairo_t* cr, int x0, int y0, int x1, int y1, int x2, int y2, int i, int n);

}  // namespace tivaro
