// Selection and rotation handles of objects, the "Fix!" mark of a locked object and the
// handles of table cells.
#include <cmath>

#include "core/cell_group.h"
#include "core/document.h"
#include "render/overlay_marks.h"
#include "render/overlays.h"
#include "render/shear_flip.h"

namespace tivaro {

namespace {

using namespace overlay;

// Everything a handle needs to know about its object: the box centre c, the scale, the angle
// and the box W x H (before scale).
struct HandleBox {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    double scale = 0.0;
    double angle = 0.0;

    double centre_x() const { return x + w * scale / 2.0; }
    double centre_y() const { return y + h * scale / 2.0; }
};

// Where the rotation handle sits: the box's bottom-right corner, widened by half the reach on
// every side before scale, turned with the object.
struct RotationHandle {
    double radius = 0.0;  // r, before scale
    double beta = 0.0;    // direction from the centre, degrees
    double px = 0.0;
    double py = 0.0;
};

RotationHandle rotation_handle(const HandleBox& box, double reach_x, double reach_y)
{
    const double a = (box.w + reach_x) / 2.0;
    const double b = (box.h + reach_y) / 2.0;
    RotationHandle handle;
    handle.radius = std::sqrt(a * a + b * b);
    const double alpha = std::acos(a / handle.radius) * RadToDeg;
    handle.beta = box.angle + alpha;
    const double reach = handle.radius * box.scale;
    handle.px = box.centre_x() + reach * std::cos(handle.beta * DegToRad);
    handle.py = box.centre_y() + reach * std::sin(handle.beta * DegToRad);
    return handle;
}

bool is_finite(const RotationHandle& h, const HandleBox& box)
{
    return std::isfinite(h.px) && std::isfinite(h.py) && std::isfinite(h.radius * box.scale) && std::isfinite(h.beta) &&
           std::isfinite(box.centre_x()) && std::isfinite(box.centre_y());
}

void stroke_circle(cairo_t* cr, double x, double y, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0.0, 360.0 * DegToRad);
}

// The centre disc: light blue (or the given fill), outlined in black.
void draw_centre_disc(cairo_t* cr, double x, double y, const Colour& fill, const Colour& outline)
{
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 5.0, 0.0, 360.0 * DegToRad);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    set_colour(cr, outline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The full rotation handle of the selected object: the spoke, the ring with the red arc at the
// handle, the thin guide circles, the handle and the centre.
void draw_selected_rotation_handle(cairo_t* cr, const HandleBox& box, const RotationHandle& h)
{
    const double cx = box.centre_x();
    const double cy = box.centre_y();
    const double reach = h.radius * box.scale;

    cairo_save(cr);
    set_colour(cr, Green);
    const double dash[] = {10.0, 10.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, h.px, h.py);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    set_colour(cr, White);
    cairo_set_line_width(cr, 10.0);
    stroke_circle(cr, cx, cy, reach + 5.0);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    set_colour(cr, Red);
    cairo_set_line_width(cr, 10.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, reach + 5.0, (h.beta - 20.0) * DegToRad, (h.beta + 20.0) * DegToRad);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_save(cr);
    set_colour(cr, faint(Black));
    cairo_set_line_width(cr, 1.0);
    stroke_circle(cr, cx, cy, reach + 10.0);
    stroke_circle(cr, cx, cy, reach);
    cairo_stroke(cr);
    cairo_restore(cr);

    fill_disc(cr, h.px, h.py, Yellow);
    draw_centre_disc(cr, cx, cy, LightBlue, Black);
}

// Modes that scale and turn: every object of the page shows where its rotation handle is.
void draw_rotation_handles(cairo_t* cr, const HandleBox& box, double reach_x, double reach_y, bool selected)
{
    const RotationHandle h = rotation_handle(box, reach_x, reach_y);
    if (!is_finite(h, box)) {
        return;
    }
    if (selected) {
        draw_selected_rotation_handle(cr, box, h);
    } else {
        fill_disc(cr, h.px, h.py, faint(Red));
        draw_centre_disc(cr, box.centre_x(), box.centre_y(), faint(LightBlue), faint(Black));
    }
}

// Modes that move: the selected object's frame, centre and corner squares, turned with it.
void draw_frame_handles(cairo_t* cr, const HandleBox& box, int locked, DragMode drag_mode)
{
    const double w = box.w * box.scale;
    const double h = box.h * box.scale;
    cairo_matrix_t frame;
    cairo_matrix_init_translate(&frame, box.centre_x(), box.centre_y());
    cairo_matrix_rotate(&frame, box.angle * DegToRad);
    if (!is_usable_matrix(frame) || !std::isfinite(w) || !std::isfinite(h)) {
        return;
    }
    cairo_save(cr);
    cairo_transform(cr, &frame);

    cairo_save(cr);
    set_colour(cr, Red);
    const double dot = 1.0;
    cairo_set_dash(cr, &dot, 1, 0.0);
    cairo_set_line_width(cr, 1.0);
    cairo_rectangle(cr, -w / 2.0 - 3.0, -h / 2.0 - 3.0, w + 6.0, h + 6.0);
    cairo_stroke(cr);
    cairo_restore(cr);

    if (locked != 0) {
        // The mark lies under the disc's fill, just right of it.
        draw_fix_mark(cr, 20, 0);
    }
    draw_centre_disc(cr, 0.0, 0.0, locked != 0 ? Yellow : LightBlue, Black);

    // A scale or turn drag under way shows its corners yellow.
    const Colour corner = drag_mode > DragMode::Move ? Yellow : LightBlue;
    const double s = HandleSide;
    draw_handle_square(cr, w / 2.0, -h / 2.0 - s, corner);
    draw_handle_square(cr, w / 2.0, h / 2.0, corner);
    draw_handle_square(cr, -w / 2.0 - s, -h / 2.0 - s, corner);
    draw_handle_square(cr, -w / 2.0 - s, h / 2.0, corner);
    cairo_restore(cr);
}

}  // namespace

void draw_object_handles(const DrawContext& dc, int index, float reach_x, float reach_y, float x, float y, float box_w,
                         float box_h, float scale, float angle)
{
    if (index < 0 || index >= TableSize) {
        return;
    }
    cairo_t* cr = dc.cr;
    const int selected = dc.options.selected;
    const ObjectRecord& r = dc.doc.ObjectTable[index];
    const HandleBox box{x, y, box_w, box_h, scale, angle};
    switch (dc.options.mouse_action_mode) {
    case MouseAction::MoveScale:
    case MouseAction::MoveRotate:
        if (index == selected) {
            draw_frame_handles(cr, box, r.locked, r.drag_mode);
        }
        break;
    case MouseAction::ScaleRotate:
    case MouseAction::Scale:
    case MouseAction::Rotate: draw_rotation_handles(cr, box, reach_x, reach_y, index == selected); break;
    default: break;
    }
}

void draw_fix_mark(cairo_t* cr, int x, int y)
{
    show_centred_label(cr, x, y, 0.0, "Fix!", 18.0, Red);
}

void draw_cell_handles(const DrawContext& dc, int index)
{
    if (index != dc.options.selected || index < 0 || index >= TableSize) {
        return;
    }
    // A cell's box is never turned or scaled, so neither are its handles: they stand at the
    // corners of the box as it is drawn.
    cairo_t* cr = dc.cr;
    const ObjectRecord& r = dc.doc.ObjectTable[index];
    const auto [w, h] = cell_box(r, kinds_working_size(r));
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(r.x) || !std::isfinite(r.y)) {
        return;
    }
    const double s = HandleSide;
    cairo_save(cr);
    cairo_translate(cr, r.x, r.y);
    draw_handle_square(cr, -s, -s, LightBlue);
    draw_handle_square(cr, -s, h, r.locked != 0 ? Yellow : LightBlue);
    draw_handle_square(cr, w, h, LightBlue);
    draw_handle_square(cr, w, -s, LightBlue);
    cairo_restore(cr);
}

}  // namespace tivaro
