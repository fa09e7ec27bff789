#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

#include "render/cairo_holders.h"
#include "render/smooth_curve.h"

namespace tivaro {
namespace {

struct CurveCase {
    int x0, y0, x1, y1, x2, y2, i, n;
    SmoothCurve expected;
};

void expect_curve(const SmoothCurve& got, const SmoothCurve& want)
{
    EXPECT_EQ(got.c1x, want.c1x);
    EXPECT_EQ(got.c1y, want.c1y);
    EXPECT_EQ(got.c2x, want.c2x);
    EXPECT_EQ(got.c2y, want.c2y);
    EXPECT_EQ(got.end_x, want.end_x);
    EXPECT_EQ(got.end_y, want.end_y);
}

TEST(SmoothCurve, ControlPoints)
{
    const CurveCase cases[] = {
        // Pulled toward the smoothed vertex, ending at the vertex after it.
        {0, 0, 50, 100, 100, 0, 1, 3, {25, 50, 75, 50, 100, 0}},
        // The last vertex: a straight stretch shaped as a curve.
        {0, 0, 60, 30, 999, 999, 1, 2, {20, 10, 40, 20, 60, 30}},
        // Divisions truncate toward zero, also for negative values.
        {0, 0, -5, -7, 0, 0, 1, 3, {-2, -3, -2, -3, 0, 0}},
        {0, 0, -10, -4, 0, 0, 1, 2, {-3, -1, -6, -2, -10, -4}},
        {1, 1, 10, 8, 0, 0, 3, 4, {4, 3, 7, 5, 10, 8}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") i " << c.i);
        expect_curve(smooth_curve_points(c.x0, c.y0, c.x1, c.y1, c.x2, c.y2, c.i, c.n), c.expected);
    }
}

TEST(SmoothCurve, ExtremeVerticesStayInRange)
{
    // Vertices reach at most a million points; the sums must not overflow.
    const int far = 1000000000;
    const SmoothCurve a = smooth_curve_points(-far, -far, far, far, far, -far, 1, 3);
    EXPECT_EQ(a.c1x, 0);
    EXPECT_EQ(a.c2y, 0);
    const SmoothCurve b = smooth_curve_points(-far, far, far, -far, 0, 0, 1, 2);
    EXPECT_EQ(b.end_x, far);
    EXPECT_EQ(b.c2x, -far + 2 * ((2 * far) / 3));
}

TEST(SmoothCurve, AppendsOneCurveFromTheCurrentPoint)
{
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
    ContextHolder cr(cairo_create(surface.get()));
    cairo_move_to(cr.get(), 0, 0);
    smooth_curve_segment(cr.get(), 0, 0, 50, 100, 100, 0, 1, 3);
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(cr.get()), cairo_path_destroy);
    ASSERT_EQ(path->status, CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(path->num_data, 2 + 4);  // move_to (header + point), curve_to (header + 3 points)
    const cairo_path_data_t* d = path->data;
    EXPECT_EQ(d[0].header.type, CAIRO_PATH_MOVE_TO);
    EXPECT_EQ(d[2].header.type, CAIRO_PATH_CURVE_TO);
    EXPECT_DOUBLE_EQ(d[3].point.x, 25);
    EXPECT_DOUBLE_EQ(d[3].point.y, 50);
    EXPECT_DOUBLE_EQ(d[4].point.x, 75);
    EXPECT_DOUBLE_EQ(d[4].point.y, 50);
    EXPECT_DOUBLE_EQ(d[5].point.x, 100);
    EXPECT_DOUBLE_EQ(d[5].point.y, 0);
}

}  // namespace
}  // namespace tivaro
