/*
 * Builds a sample object with a distinct value in almost every field, compares two objects over
 * the fields a project carries, and builds a record file from repeated copies of one formatted
 * record. In use, a sample goes through saving and loading, and the comparison then reports each
 * field that came back different. Floats are compared with exact equality, so any rounding on the
 * way fails the comparison.
 */
#include "record_samples.h"

#include <gtest/gtest.h>

#include "core/text_field.h"
#include "io/project_record_file.h"

namespace tivaro::testing_support {

ObjectRecord full_object()
{
    ObjectRecord r;
    r.drag_mode = DragMode::Scale;
    // Values include negatives, fractions and very small magnitudes (width, extent_y), so a float
    // written with too few digits or a lost sign no longer compares equal.
    r.x = 12.5f;
    r.y = -0.25f;
    r.scale = 1.5f;
    r.page = 3;
    r.angle = 45.0f;
    r.marked = 1;
    set_text(r.fill_picture, "/home/anna/Pictures/holiday.png");
    set_text(r.line_picture, "Pattern/stripes.png");
    set_text(r.font_name, "Times New Roman");
    set_text(r.type_word, "rechteck");
    // The literal is split after each hex escape because a following "e" is a hex digit and would
    // otherwise be read as part of the escape.
    set_text(r.text_content, "Gr\xfc\xdf"
                             "e\nStra\xdf"
                             "e");
    // Colour words sit at the 32-bit extremes and on both sides of the top bit, so a write or read
    // that truncates them or treats them as signed shows up in the comparison.
    r.text_rgb = {0xFFFFFFFFu, 0xFF000000u, 0};
    r.fill_rgb = {0x80000000u, 0x7FFFFFFFu, 0x12345678u};
    r.line_rgb = {1, 2, 3};
    r.gradient_rgb1 = {0x11111111u, 0x22222222u, 0x33333333u};
    r.gradient_rgb2 = {0xAAAAAAAAu, 0xBBBBBBBBu, 0xCCCCCCCCu};
    r.height = 100.25f;
    r.width = 2.5e-5f;
    r.font_slant = 1;
    r.font_weight = 1;
    r.landscape = 1;
    set_text(r.unit, "inch");
    r.text_align = 2;
    r.underline = 2;
    r.all_pages = 1;
    r.line_width = 7;
    r.extent_x = -30.5f;
    r.extent_y = 0.00001f;
    r.dash_style = 4;
    r.start_marker = 3;
    r.end_marker = 5;
    r.corner_radius = 12;
    r.fill_kind = 2;
    r.gradient_angle = 270;
    r.stroke_kind = 4;
    r.text_alpha = 10;
    r.fill_alpha = 20;
    r.line_alpha = 30;
    r.stop1_alpha = 40;
    r.stop2_alpha = 50;
    r.font_size = 420;
    r.quote_style = 1;
    r.bullet_style = 3;
    set_text(r.path, "10L 20_,30.5C 40.25_,");
    r.shape_kind = 14;
    r.text_valign = 1;
    r.locked = 1;
    r.shear_x = -0.8f;
    r.shear_y = 0.3f;
    r.mirror_h = 1;
    r.mirror_v = 1;
    r.fill_repeat = 1;
    // The buffer holds 4 pixels, one for each cell of the 2 by 2 picture, and the stored width and
    // height of 2.0 match that size.
    r.fill_pixels = make_picture(2, 2, PixelBuffer(4, 0xFF00FF00u));
    r.fill_pixels_w = 2.0f;
    r.fill_pixels_h = 2.0f;
    return r;
}

// drag_mode, landscape, locked, both picture names and the fill_pixels fields are set by
// full_object but not compared here.
void expect_saved_fields_equal(const ObjectRecord& a, const ObjectRecord& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.page, b.page);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.marked, b.marked);
    EXPECT_EQ(text_of(a.font_name), text_of(b.font_name));
    EXPECT_EQ(text_of(a.type_word), text_of(b.type_word));
    EXPECT_EQ(text_of(a.text_content), text_of(b.text_content));
    EXPECT_EQ(a.text_rgb, b.text_rgb);
    EXPECT_EQ(a.fill_rgb, b.fill_rgb);
    EXPECT_EQ(a.line_rgb, b.line_rgb);
    EXPECT_EQ(a.gradient_rgb1, b.gradient_rgb1);
    EXPECT_EQ(a.gradient_rgb2, b.gradient_rgb2);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.font_slant, b.font_slant);
    EXPECT_EQ(a.font_weight, b.font_weight);
    EXPECT_EQ(text_of(a.unit), text_of(b.unit));
    EXPECT_EQ(a.text_align, b.text_align);
    EXPECT_EQ(a.underline, b.underline);
    EXPECT_EQ(a.all_pages, b.all_pages);
    EXPECT_EQ(a.line_width, b.line_width);
    EXPECT_EQ(a.extent_x, b.extent_x);
    EXPECT_EQ(a.extent_y, b.extent_y);
    EXPECT_EQ(a.dash_style, b.dash_style);
    EXPECT_EQ(a.start_marker, b.start_marker);
    EXPECT_EQ(a.end_marker, b.end_marker);
    EXPECT_EQ(a.corner_radius, b.corner_radius);
    EXPECT_EQ(a.fill_kind, b.fill_kind);
    EXPECT_EQ(a.gradient_angle, b.gradient_angle);
    EXPECT_EQ(a.stroke_kind, b.stroke_kind);
    EXPECT_EQ(a.text_alpha, b.text_alpha);
    EXPECT_EQ(a.fill_alpha, b.fill_alpha);
    EXPECT_EQ(a.line_alpha, b.line_alpha);
    EXPECT_EQ(a.stop1_alpha, b.stop1_alpha);
    EXPECT_EQ(a.stop2_alpha, b.stop2_alpha);
    EXPECT_EQ(a.font_size, b.font_size);
    EXPECT_EQ(a.quote_style, b.quote_style);
    EXPECT_EQ(a.bullet_style, b.bullet_style);
    EXPECT_EQ(text_of(a.path), text_of(b.path));
    EXPECT_EQ(a.shape_kind, b.shape_kind);
    EXPECT_EQ(a.text_valign, b.text_valign);
    EXPECT_EQ(a.shear_x, b.shear_x);
    EXPECT_EQ(a.shear_y, b.shear_y);
    EXPECT_EQ(a.mirror_h, b.mirror_h);
    EXPECT_EQ(a.mirror_v, b.mirror_v);
    EXPECT_EQ(a.fill_repeat, b.fill_repeat);
}

std::string record_file_of_copies(const ObjectRecord& object, int count)
{
    // The object is formatted once and the same string is appended count times, so every copy is
    // byte-identical. The header is "0" and the count, each followed by a 0x1f separator. A count
    // of zero or below leaves only the header, which still states that count.
    const std::string record = format_object_record(object, {"595", "842"}, 0);
    std::string file = "0\x1f" + std::to_string(count) + "\x1f";
    for (int i = 0; i < count; ++i) {
        file += record;
    }
    return file;
}

}  // namespace tivaro::testing_support
