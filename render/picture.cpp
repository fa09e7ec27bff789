#include <cmath>

#include "core/document.h"
#include "core/geometry.h"
#include "render/kinds.h"
#include "render/object_frame.h"

namespace tivaro {
namespace {

// A picture needs at least one whole pixel each way: with none the drawing space would be
// scaled by infinity.
bool has_pixels(float pixels)
{
    return std::isfinite(pixels) && pixels >= 1.0f;
}

}  // namespace

void draw_picture(const DrawContext& dc, const ObjectRecord& r, int, const WorkingSize& size)
{
    const float s = r.scale;
    const float pw = r.fill_pixels_w;
    const float ph = r.fill_pixels_h;
    if (!has_pixels(pw) || !has_pixels(ph)) {
        draw_record_text(dc, r, size.extent_x, size.extent_y);
        return;
    }

    // Pictures are placed from their turned top-left corner, in a space of one unit per picture
    // pixel; shear and mirror act about that corner.
    ObjectFrame frame;
    frame.placement.origin_x = rotated_corner_x(size.extent_x * s, size.extent_y * s, r.x, r.y, r.angle);
    frame.placement.origin_y = rotated_corner_y(size.extent_x * s, size.extent_y * s, r.x, r.y, r.angle);
    frame.placement.space_scale_x = size.extent_x / pw * s;
    frame.placement.space_scale_y = size.extent_y / ph * s;

    // The stretched picture fill centres the picture on the space's origin and sizes it by the
    // scaled box. A picture object's origin is its corner and its space is already scaled, so
    // for the fill alone the space is moved to the picture's centre and the scale taken back:
    // the whole picture then lies in its box, as in the tiled mode.
    const bool stretched_picture = r.fill_kind == 4 && r.fill_repeat != 1 && std::isfinite(s) && s != 0.0f;
    cairo_matrix_t picture_space;
    frame.build_path = [&](cairo_t* c) {
        cairo_rectangle(c, 0.0, 0.0, pw, ph);
        if (stretched_picture) {
            cairo_get_matrix(c, &picture_space);
            cairo_translate(c, pw / 2.0f, ph / 2.0f);
            cairo_scale(c, 1.0 / s, 1.0 / s);
        }
    };
    frame.before_stroke = [&](cairo_t* c) {
        if (stretched_picture) {
            cairo_set_matrix(c, &picture_space);
        }
    };
    frame.round_join = false;
    frame.text_box_w = size.extent_x;
    frame.text_box_h = size.extent_y;
    draw_object_frame(dc, r, size, frame);
}

}  // namespace tivaro
