/*
 * Places each record's drawing space, runs the shared fill, dash and stroke steps in it, and then
 * draws the record's text. ObjectSpace saves the context when it is built and restores it when it
 * goes, so a kind that leaves early keeps saves and restores paired.
 */
#include "render/object_frame.h"

#include <climits>
#include <cmath>

#include "core/document.h"
#include "render/dash.h"
#include "render/paint.h"
#include "render/shear_flip.h"
#include "render/text_frame.h"

namespace tivaro {

ObjectSpace::ObjectSpace(cairo_t* cr, const ObjectRecord& record, const FramePlacement& p) : cr_(cr)
{
    cairo_save(cr_);
    const double rotation = record.angle * DegToRad;
    cairo_matrix_t space;
    cairo_matrix_init_translate(&space, p.origin_x, p.origin_y);
    cairo_matrix_rotate(&space, rotation);
    cairo_matrix_scale(&space, p.space_scale_x, p.space_scale_y);
    // The space alone, and then its product with the current matrix, are checked before anything
    // is applied. Leaving early keeps the save, which the destructor pairs, and leaves placed_
    // false.
    if (!std::isfinite(rotation) || !is_usable_matrix(space)) {
        return;
    }
    cairo_matrix_t combined;
    cairo_get_matrix(cr_, &combined);
    cairo_matrix_multiply(&combined, &space, &combined);
    if (!is_usable_matrix(combined)) {
        return;
    }
    cairo_translate(cr_, p.origin_x, p.origin_y);
    cairo_rotate(cr_, rotation);
    if (p.space_scale_x != 1.0 || p.space_scale_y != 1.0) {
        cairo_scale(cr_, p.space_scale_x, p.space_scale_y);
    }
    // Shear and mirror come last, so their result alone decides whether the space counts as
    // placed.
    placed_ = apply_shear_flip(cr_, record.mirror_h, record.mirror_v, record.shear_x, record.shear_y);
}

ObjectSpace::~ObjectSpace()
{
    cairo_restore(cr_);
}

bool draw_object_frame(const DrawContext& dc, const ObjectRecord& record, const WorkingSize& size,
                       const ObjectFrame& frame)
{
    cairo_t* cr = dc.cr;
    {
        ObjectSpace space(cr, record, frame.placement);
        if (!space) {
            return false;
        }
        frame.build_path(cr);
        if (frame.filled) {
            fill_record_path(cr, record, size);
        }
        apply_dash_style(cr, record.dash_style);
        cairo_set_line_width(cr, static_cast<double>(record.line_width));
        if (frame.before_stroke) {
            frame.before_stroke(cr);
        }
        if (frame.round_join) {
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        }
        stroke_record_path(cr, record, size);
    }
    if (frame.draws_text) {
        draw_record_text(dc, record, frame.text_box_w, frame.text_box_h);
    }
    return true;
}

void draw_record_text(const DrawContext& dc, const ObjectRecord& record, float box_w, float box_h)
{
    if (record.text_content[0] != '\0') {
        draw_text_frame(dc, record, record.text_valign, cut_to_whole_points(box_w), cut_to_whole_points(box_h));
    }
}

int cut_to_whole_points(float value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    // float(INT_MAX) rounds up to 2^31, so this catches every float past the int range before the
    // cast. Inside the range the cast cuts toward zero: 12.9 gives 12, and -3.7 gives -3.
    if (value >= static_cast<float>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<float>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace tivaro
