#include <algorithm>

#include "app/icons/icon_drawings.h"
#include "app/icons/icon_style.h"
#include "render/shape_paths.h"

namespace tivaro::icons {

namespace {

constexpr int FirstShapeSlot = 45;
constexpr int ShapeKinds = 15;
constexpr double IconSide = 32.0;
constexpr double Margin = 3.0;

// The box a new custom shape of the kind gets, so the icon has the shape's own proportions.
void new_shape_box(int kind, float& w, float& h)
{
    w = 100.0f;
    h = 100.0f;
    if (kind == 10 || kind == 11 || kind == 13) {
        w = 200.0f;
    } else if (kind == 12) {
        h = 200.0f;
    }
}

}  // namespace

void draw_custom_shape_icon(cairo_t* cr, int slot)
{
    const int kind = slot - FirstShapeSlot;
    if (kind < 0 || kind >= ShapeKinds) {
        return;
    }
    float w = 0.0f;
    float h = 0.0f;
    new_shape_box(kind, w, h);

    // Measure the outline first: the callout's tail reaches below its box.
    custom_shape_path(cr, kind, w, h);
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    if (!(x1 > x0) || !(y1 > y0)) {
        return;
    }
    const double room = IconSide - 2.0 * Margin;
    const double scale = std::min(room / (x1 - x0), room / (y1 - y0));

    cairo_save(cr);
    cairo_translate(cr, IconSide / 2.0, IconSide / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -(x0 + x1) / 2.0, -(y0 + y1) / 2.0);
    custom_shape_path(cr, kind, w, h);
    cairo_restore(cr);  // the outline is stroked at its pixel width, not scaled
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_and_outline(cr, AccentLight, Accent);
}

}  // namespace tivaro::icons
