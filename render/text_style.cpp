#include "render/text_style.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/charset.h"
#include "core/text_field.h"
#include "render/paint.h"
#include "render/program_fonts.h"

namespace tivaro {

namespace {

struct OptionsRelease {
    void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

constexpr cairo_font_slant_t Slants[] = {CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_SLANT_OBLIQUE};
constexpr cairo_font_weight_t Weights[] = {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD};

// FreeType sets glyphs below 65,536 pixels per em. A face once asked for more keeps a broken
// size and draws every later text of that face in the run with no advance at all, so lines
// beyond this size on the target are not set (they would cover many pages anyway).
constexpr double MaxDeviceFontSize = 32767.0;

// The font's size on the target in the two directions the font back end sizes it by: the
// font matrix through the transformation and the surface's device scale.
bool font_size_on_target_is_settable(const cairo_matrix_t& font_matrix, const cairo_matrix_t& ctm)
{
    cairo_matrix_t device;
    cairo_matrix_multiply(&device, &font_matrix, &ctm);
    const double major = std::hypot(device.xx, device.yx);
    const double det = device.xx * device.yy - device.yx * device.xy;
    if (!std::isfinite(major) || !std::isfinite(det) || major == 0.0 || det == 0.0) {
        return false;  // nothing to see: a size of 0 or a flattened font
    }
    return major <= MaxDeviceFontSize && std::abs(det) / major <= MaxDeviceFontSize;
}

}  // namespace

void set_record_font(cairo_t* cr, const ObjectRecord& record)
{
    ensure_program_fonts();
    if (record.font_slant >= 0 && record.font_slant <= 2 && record.font_weight >= 0 && record.font_weight <= 1) {
        // Family names are document text; the font back end takes UTF-8.
        const std::string family = to_utf8(text_of(record.font_name));
        cairo_select_font_face(cr, family.c_str(), Slants[record.font_slant], Weights[record.font_weight]);
    }
    cairo_set_font_size(cr, static_cast<double>(record.font_size));
}

void set_text_source(cairo_t* cr, const ObjectRecord& record)
{
    const PaintColour colour = paint_colour(record.text_rgb, record.text_alpha);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

cairo_scaled_font_t* context_scaled_font(cairo_t* cr)
{
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    cairo_matrix_t font_matrix;
    cairo_matrix_t ctm;
    cairo_get_font_matrix(cr, &font_matrix);
    cairo_get_matrix(cr, &ctm);
    double device_x = 1.0;
    double device_y = 1.0;
    cairo_surface_get_device_scale(cairo_get_target(cr), &device_x, &device_y);
    cairo_matrix_t device_scale;
    cairo_matrix_init_scale(&device_scale, device_x, device_y);
    cairo_matrix_multiply(&ctm, &ctm, &device_scale);
    if (!font_size_on_target_is_settable(font_matrix, ctm)) {
        return nullptr;
    }
    std::unique_ptr<cairo_font_options_t, OptionsRelease> options(cairo_font_options_create());
    std::unique_ptr<cairo_font_options_t, OptionsRelease> own(cairo_font_options_create());
    cairo_surface_get_font_options(cairo_get_target(cr), options.get());
    cairo_get_font_options(cr, own.get());
    cairo_font_options_merge(options.get(), own.get());
    cairo_scaled_font_t* font = cairo_scaled_font_create(cairo_get_font_face(cr), &font_matrix, &ctm, options.get());
    if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(font);
        return nullptr;
    }
    return font;
}

bool measure_text_line(cairo_t* cr, TextWorkArea& text)
{
    text.TextExtents = LineExtents{};
    if (!is_valid_utf8(text_line(text))) {
        return false;
    }
    const std::unique_ptr<cairo_scaled_font_t, decltype(&cairo_scaled_font_destroy)> font(context_scaled_font(cr),
                                                                                          cairo_scaled_font_destroy);
    if (!font) {
        return false;
    }
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font.get(), text.TextLine, &extents);
    if (cairo_scaled_font_status(font.get()) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    text.TextExtents = LineExtents{extents.x_bearing, extents.y_bearing, extents.width,
                                   extents.height,    extents.x_advance, extents.y_advance};
    return true;
}

void stroke_underlines(cairo_t* cr, const ObjectRecord& record, double x0, double x1, double baseline)
{
    if (record.underline != 1 && record.underline != 2) {
        return;
    }
    set_text_source(cr, record);
    cairo_set_line_width(cr, 1.0);
    for (int k = 1; k <= record.underline; ++k) {
        cairo_move_to(cr, x0, baseline + 2.0 * k);
        cairo_line_to(cr, x1, baseline + 2.0 * k);
        cairo_stroke(cr);
    }
}

}  // namespace tivaro
