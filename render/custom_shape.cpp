#include <array>

#include "core/document.h"
#include "render/kinds.h"
#include "render/object_frame.h"
#include "render/shape_paths.h"
#include "render/shape_points.h"

namespace tivaro {
namespace {

// How each shape_kind is outlined.
enum class Outline { Star, Box, Heart };

struct CustomShapeKind {
    Outline outline;
    int generator;  // star_points mode or shape_points kind
};

// Indexed by shape_kind 0 to 14. Stars and regular polygons are inscribed in a square of the
// shape's width; the others fill the width x height box.
constexpr std::array<CustomShapeKind, 15> CustomShapeKinds = {{
    {Outline::Star, 4},   // star4
    {Outline::Star, 5},   // star5
    {Outline::Star, 6},   // six-pointed star
    {Outline::Star, 8},   // star8
    {Outline::Star, 1},   // pentagon
    {Outline::Star, 2},   // hexagon
    {Outline::Star, 3},   // octagon
    {Outline::Box, 1},    // right triangle
    {Outline::Box, 2},    // isosceles triangle
    {Outline::Box, 3},    // cross
    {Outline::Box, 4},    // rectangular callout
    {Outline::Box, 5},    // left arrow
    {Outline::Box, 6},    // up arrow
    {Outline::Box, 7},    // left-right arrow
    {Outline::Heart, 0},  // heart
}};

void trace_shape_points(cairo_t* cr, const ShapePointTable& points, int count)
{
    cairo_move_to(cr, points[1].x, points[1].y);
    for (int i = 2; i <= count; ++i) {
        cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_close_path(cr);
}

// Two round lobes of radius W/4 whose centres lie at H/4 above the centre, and the tip at the
// bottom of the box. Arcs run anticlockwise on the page, over the top of each lobe.
void trace_heart(cairo_t* cr, float w, float h, float lobe_radius)
{
    const double start = 0.0;
    const double end = 180.0 * DegToRad;
    cairo_move_to(cr, w / 2.0f, -h / 4.0f);
    cairo_arc_negative(cr, w / 4.0f, -h / 4.0f, lobe_radius, start, end);
    cairo_arc_negative(cr, -w / 4.0f, -h / 4.0f, lobe_radius, start, end);
    cairo_line_to(cr, 0.0, h / 2.0f);
    cairo_close_path(cr);
}

}  // namespace

void custom_shape_path(cairo_t* cr, int kind, float w, float h)
{
    if (kind < 0 || kind >= static_cast<int>(CustomShapeKinds.size())) {
        return;
    }
    const CustomShapeKind& shape = CustomShapeKinds[kind];
    ShapePointTable points{};
    switch (shape.outline) {
    case Outline::Star:
        star_points(points, shape.generator, -w / 2.0f, -w / 2.0f, w);
        trace_shape_points(cr, points, star_point_count(shape.generator));
        break;
    case Outline::Box:
        shape_points(points, shape.generator, -w / 2.0f, -h / 2.0f, w, h);
        trace_shape_points(cr, points, shape_point_count(shape.generator));
        break;
    case Outline::Heart: trace_heart(cr, w, h, w / 4.0f); break;
    }
}

void draw_custom_shape(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    const float w = size.width * r.scale;
    const float h = size.height * r.scale;

    ObjectFrame frame;
    frame.placement = {r.x + w / 2.0f, r.y + h / 2.0f};
    frame.text_box_w = size.width;
    frame.text_box_h = size.height;
    // A kind without an outline draws nothing but its text.
    frame.build_path = [kind = r.shape_kind, w, h](cairo_t* c) { custom_shape_path(c, kind, w, h); };
    draw_object_frame(dc, r, size, frame);
}

}  // namespace tivaro
