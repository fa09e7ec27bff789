/*
 * Builds one cubic step of a smoothed polyline in integer arithmetic and appends it to a cairo
 * path.
 */
#include "render/smooth_curve.h"

namespace tivaro {

SmoothCurve smooth_curve_points(int x0, int y0, int x1, int y1, int x2, int y2, int i, int n)
{
    // Thirds toward (x1, y1) keep this step straight; going from 0 to 10 gives controls at 3 and
    // 6.
    if (i == n - 1) {
        return {x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3, x0 + 2 * ((x1 - x0) / 3), y0 + 2 * ((y1 - y0) / 3), x1, y1};
    }
    return {(x0 + x1) / 2, (y0 + y1) / 2, (x1 + x2) / 2, (y1 + y2) / 2, x2, y2};
}

void smooth_curve_segment(cairo_t* cr, int x0, int y0, int x1, int y1, int x2, int y2, int i, int n)
{
    const SmoothCurve c = smooth_curve_points(x0, y0, x1, y1, x2, y2, i, n);
    cairo_curve_to(cr, c.c1x, c.c1y, c.c2x, c.c2y, c.end_x, c.end_y);
}

}  // namespace tivaro
