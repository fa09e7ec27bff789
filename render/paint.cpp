#include "render/paint.h"

#include <cmath>

#include "core/colour.h"
#include "core/document.h"
#include "render/cairo_holders.h"
#include "render/picture_surfaces.h"
#include "render/shear_flip.h"

namespace tivaro {

namespace {

// cairo's largest image side.
constexpr float MaxPictureSide = 32767.0f;

// True when the record holds a picture of the pixel size it states (none when it was never
// loaded).
bool has_picture(const PictureRef& picture, float width, float height)
{
    return picture != nullptr && width >= 1.0f && width <= MaxPictureSide && height >= 1.0f &&
           height <= MaxPictureSide && picture->width() == static_cast<int>(width) &&
           picture->height() == static_cast<int>(height);
}

// A pattern of the picture, to_picture mapping user space to its pixels, or null when cairo
// could not make its surface. It is drawn from the picture's own long-lived surfaces (the full
// pixels, or a smaller copy where the target cannot show them all): nothing is copied.
PatternHolder picture_pattern(cairo_t* cr, const DecodedPicture& picture, cairo_extend_t extend,
                              const cairo_matrix_t& to_picture)
{
    const PictureSurface source = picture_surface_for(cr, picture, to_picture);
    if (source.surface == nullptr) {
        note_missed_picture(cr, picture);
        return nullptr;
    }
    PatternHolder pattern(cairo_pattern_create_for_surface(source.surface));
    cairo_pattern_set_extend(pattern.get(), extend);
    cairo_matrix_t to_source;
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, source.scale_x, source.scale_y);
    cairo_matrix_multiply(&to_source, &to_picture, &scale);
    cairo_pattern_set_matrix(pattern.get(), &to_source);
    return pattern;
}

const cairo_user_data_key_t PatternWatchKey{};

// Makes the pattern the source when cairo made it without error; a pattern in error would put
// the context itself in error. False when the pattern could not be used.
bool set_pattern_source(cairo_t* cr, cairo_pattern_t* pattern)
{
    if (pattern == nullptr || cairo_pattern_status(pattern) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    if (auto* seen = static_cast<bool*>(cairo_get_user_data(cr, &PatternWatchKey))) {
        *seen = true;
    }
    cairo_set_source(cr, pattern);
    return true;
}

void add_gradient_stops(cairo_pattern_t* pattern, const PaintColour& stop1, const PaintColour& stop2)
{
    cairo_pattern_add_color_stop_rgba(pattern, 0.1, stop1.r, stop1.g, stop1.b, stop1.a);
    cairo_pattern_add_color_stop_rgba(pattern, 0.9, stop2.r, stop2.g, stop2.b, stop2.a);
}

bool is_finite(const GradientLine& line)
{
    return std::isfinite(line.x0) && std::isfinite(line.y0) && std::isfinite(line.x1) && std::isfinite(line.y1);
}

void fill_linear_gradient(cairo_t* cr, double angle, const PaintColour& stop1, const PaintColour& stop2,
                          const GradientLine& line)
{
    if (!is_finite(line) || !std::isfinite(angle)) {
        return;
    }
    PatternHolder pattern(cairo_pattern_create_linear(line.x0, line.y0, line.x1, line.y1));
    add_gradient_stops(pattern.get(), stop1, stop2);
    cairo_matrix_t matrix;
    cairo_matrix_init_rotate(&matrix, angle);
    cairo_pattern_set_matrix(pattern.get(), &matrix);
    if (set_pattern_source(cr, pattern.get())) {
        cairo_fill_preserve(cr);
    }
}

void fill_radial_gradient(cairo_t* cr, const PaintColour& stop1, const PaintColour& stop2, const GradientLine& line)
{
    if (!std::isfinite(line.x1)) {
        return;
    }
    // A negative radius (a box with negative working width) is the same circle.
    const double radius = std::fabs(static_cast<double>(line.x1));
    PatternHolder pattern(cairo_pattern_create_radial(0.0, 0.0, 0.0, 0.0, 0.0, radius));
    add_gradient_stops(pattern.get(), stop1, stop2);
    if (set_pattern_source(cr, pattern.get())) {
        cairo_fill_preserve(cr);
    }
}

void fill_picture(cairo_t* cr, const ObjectRecord& record, const WorkingSize& size)
{
    if (!has_picture(record.fill_pixels, record.fill_pixels_w, record.fill_pixels_h)) {
        cairo_fill_preserve(cr);
        return;
    }
    const bool tiled = record.fill_repeat == 1;
    cairo_matrix_t to_picture;
    cairo_matrix_init_identity(&to_picture);
    if (!tiled) {
        const float s = record.scale;
        cairo_matrix_init_scale(&to_picture, record.fill_pixels_w / size.width / s,
                                record.fill_pixels_h / size.height / s);
        cairo_matrix_translate(&to_picture, size.width * s / 2.0f, size.height * s / 2.0f);
        // A box of no size cannot take a stretched picture: nothing is filled.
        if (!is_usable_matrix(to_picture)) {
            return;
        }
    }
    const bool one_tile = tiled && within_first_tile(cr, record.fill_pixels_w, record.fill_pixels_h);
    PatternHolder pattern = picture_pattern(cr, *record.fill_pixels,
                                            tiled && !one_tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE, to_picture);
    // Without a surface to draw from, the shape is filled as for a missing picture.
    if (!pattern || set_pattern_source(cr, pattern.get())) {
        cairo_fill_preserve(cr);
    }
}

void stroke_line_picture(cairo_t* cr, const ObjectRecord& record)
{
    PatternHolder pattern;
    if (has_picture(record.line_pixels, record.line_pixels_w, record.line_pixels_h)) {
        cairo_matrix_t to_picture;
        cairo_matrix_init_identity(&to_picture);
        pattern = picture_pattern(cr, *record.line_pixels, CAIRO_EXTEND_REPEAT, to_picture);
    }
    // Without a picture (or a surface to draw it from) the line takes the current source.
    if (pattern && !set_pattern_source(cr, pattern.get())) {
        cairo_new_path(cr);
        return;
    }
    cairo_stroke(cr);
}

}  // namespace

bool within_first_tile(cairo_t* cr, float width, float height)
{
    if (draws_into_image(cr)) {
        return false;
    }
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // cairo keeps the path in fixed point, to 1/256 of a unit of the file: the extents are as
    // close to the shape as that, in the shape's own units.
    double across_x = 1.0 / 128.0;
    double across_y = 0.0;
    double down_x = 0.0;
    double down_y = 1.0 / 128.0;
    cairo_device_to_user_distance(cr, &across_x, &across_y);
    cairo_device_to_user_distance(cr, &down_x, &down_y);
    const double slack_x = std::fabs(across_x) + std::fabs(down_x);
    const double slack_y = std::fabs(across_y) + std::fabs(down_y);
    return x1 >= -slack_x && y1 >= -slack_y && x2 <= width + slack_x && y2 <= height + slack_y;
}

void watch_patterns(cairo_t* cr, bool* seen)
{
    cairo_set_user_data(cr, &PatternWatchKey, seen, nullptr);
}

PaintColour paint_colour(const Rgb& rgb, int alpha)
{
    return PaintColour{static_cast<float>(colour_to_byte(rgb[0])) / 255.0f,
                       static_cast<float>(colour_to_byte(rgb[1])) / 255.0f,
                       static_cast<float>(colour_to_byte(rgb[2])) / 255.0f, static_cast<float>(alpha_fraction(alpha))};
}

void apply_fill_style(cairo_t* cr, const ObjectRecord& record, const WorkingSize& size, double angle, int kind,
                      const PaintColour& fill, const PaintColour& stop1, const PaintColour& stop2,
                      const GradientLine& line)
{
    switch (kind) {
    case 1:
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        cairo_fill_preserve(cr);
        break;
    case 2: fill_linear_gradient(cr, angle, stop1, stop2, line); break;
    case 3: fill_radial_gradient(cr, stop1, stop2, line); break;
    case 4: fill_picture(cr, record, size); break;
    default: break;
    }
}

void apply_line_style(cairo_t* cr, const ObjectRecord& record, double, int kind, const PaintColour& colour,
                      const GradientLine&)
{
    switch (kind) {
    case 0:
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 0.0);
        cairo_stroke(cr);
        break;
    case 1:
        cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
        cairo_stroke(cr);
        break;
    case 2:
    case 3: cairo_stroke(cr); break;
    case 4: stroke_line_picture(cr, record); break;
    default:
        // Nothing is painted; the path must not leak into whatever is drawn next.
        cairo_new_path(cr);
        break;
    }
}

GradientLine box_gradient_line(const ObjectRecord& record, const WorkingSize& size)
{
    const float half_w = size.width * record.scale / 2.0f;
    const float half_h = size.height * record.scale / 2.0f;
    return GradientLine{-half_w, -half_h, half_w, -half_h};
}

void fill_record_path(cairo_t* cr, const ObjectRecord& r, const WorkingSize& size)
{
    apply_fill_style(cr, r, size, r.gradient_angle * DegToRad, r.fill_kind, paint_colour(r.fill_rgb, r.fill_alpha),
                     paint_colour(r.gradient_rgb1, r.stop1_alpha), paint_colour(r.gradient_rgb2, r.stop2_alpha),
                     box_gradient_line(r, size));
}

void stroke_record_path(cairo_t* cr, const ObjectRecord& r, const WorkingSize& size)
{
    apply_line_style(cr, r, r.gradient_angle * DegToRad, r.stroke_kind, paint_colour(r.line_rgb, r.line_alpha),
                     box_gradient_line(r, size));
}

}  // namespace tivaro
