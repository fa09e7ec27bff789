/*
 * Draws the editing marks' shapes and labels with cairo. The shape and label functions save and
 * restore the context, so the caller's source, path state and transform are kept. set_label_font
 * is the exception: it leaves its font and colour on cr, so one call can serve many show_label
 * calls.
 */
#include "render/overlay_marks.h"

#include "core/document.h"
#include "render/program_fonts.h"
#include "render/text_metrics.h"

namespace tivaro::overlay {

namespace {

constexpr double DiscRadius = 5.0;

}  // namespace

void set_colour(cairo_t* cr, const Colour& colour)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void draw_handle_square(cairo_t* cr, double x, double y, const Colour& colour)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, HandleSide, HandleSide);
    set_colour(cr, colour);
    // Keeping the path lets the black outline stroke the same square that was just filled.
    cairo_fill_preserve(cr);
    set_colour(cr, Black);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fill_disc(cairo_t* cr, double x, double y, const Colour& colour)
{
    cairo_save(cr);
    // Starting a new sub-path keeps the arc from being joined by a line to an earlier current
    // point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, DiscRadius, 0.0, 360.0 * DegToRad);
    set_colour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void show_centred_label(cairo_t* cr, double x, double y, double angle, const char* text, double size,
                        const Colour& colour)
{
    cairo_save(cr);
    set_label_font(cr, size, colour);
    show_label(cr, x, y, angle, text, nullptr);
    cairo_restore(cr);
}

void set_label_font(cairo_t* cr, double size, const Colour& colour)
{
    // The rulers are the first text the program draws at start-up.
    ensure_program_fonts();
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    use_pixel_metrics(cr);
    set_colour(cr, colour);
}

void show_label(cairo_t* cr, double x, double y, double angle, const char* text, LabelExtents* kept)
{
    // The font's size is in the units of the coordinates the text is shown in, turned or not.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Translating before rotating turns the label about (x, y) rather than about the origin.
    cairo_rotate(cr, angle * DegToRad);
    cairo_text_extents_t extents;
    if (kept != nullptr) {
        extents = kept->of(cr, text);
    } else {
        cairo_text_extents(cr, text, &extents);
    }
    // Offsets the start by half the ink size so (x, y) falls near the text's middle: width 20 and
    // height 8 start at (-10, 4).
    cairo_move_to(cr, -extents.width / 2.0, extents.height / 2.0);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

}  // namespace tivaro::overlay
