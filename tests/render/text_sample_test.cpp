#include <gtest/gtest.h>

#include <string>

#include "core/cell_group.h"
#include "core/text_field.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using namespace tivaro::test;

// One page with text in every kind of shape, every alignment, bullets, quotes, outlined text and
// a small table, saved as build/test-output/text_page.png for a person to look at.
class TextPage : public PageTest {};

TEST_F(TextPage, EveryKindAlignmentListQuoteOutlineAndTable)
{
    // Nine boxes: horizontal alignment across, vertical alignment down.
    for (int valign = 0; valign < 3; ++valign) {
        for (int align = 0; align < 3; ++align) {
            ObjectRecord& r =
                add_rectangle(static_cast<float>(30 + 180 * align), static_cast<float>(30 + 70 * valign), 170, 60);
            r.text_align = align == 0 ? 0 : (align == 1 ? 2 : 1);
            r.text_valign = valign;
            r.font_size = 14;
            set_text(r.text_content, "Two lines\nof text");
        }
    }
    // Bullets, quotes and underlines.
    const char* lists[] = {"1. circle\n2. \"German\" quotes", "1. hollow\n2. \"French\" quotes",
                           "1. square\n2) underlined", "1. hollow square\n2. double underline"};
    for (int i = 0; i < 4; ++i) {
        ObjectRecord& r = add_rectangle(static_cast<float>(30 + 135 * i), 250, 125, 50);
        r.bullet_style = i;
        r.quote_style = i < 2 ? i + 1 : 0;
        r.underline = i < 2 ? 0 : i - 1;
        r.font_size = 12;
        r.text_rgb = colour(0, 0, 160);
        set_text(r.text_content, lists[i]);
    }
    // Other shapes, turned, sheared and mirrored ones among them.
    ObjectRecord& circle = add_circle(30, 320, 110);
    circle.text_align = 2;
    circle.text_valign = 1;
    circle.fill_kind = 1;
    circle.fill_rgb = colour(255, 240, 200);
    set_text(circle.text_content, "Circle,\ncentred");
    ObjectRecord& ellipse = add_ellipse(160, 330, 150, 90);
    ellipse.angle = 20;
    ellipse.text_align = 2;
    ellipse.text_valign = 1;
    ellipse.font_weight = 1;
    set_text(ellipse.text_content, "Turned ellipse");
    ObjectRecord& sheared = add_rectangle(330, 330, 130, 60);
    sheared.shear_x = 0.4f;
    sheared.font_slant = 1;
    sheared.text_align = 2;
    sheared.text_valign = 1;
    set_text(sheared.text_content, "Sheared italic");
    ObjectRecord& mirrored = add_rectangle(470, 330, 100, 60);
    mirrored.mirror_h = 1;
    mirrored.text_valign = 1;
    set_text(mirrored.text_content, "Mirrored");
    ObjectRecord& line = add_line(330, 430, 240, 10);
    line.line_width = 2;
    line.text_align = 2;
    line.font_size = 8;
    set_text(line.text_content, "Text above a flat line");
    // Outlined text: gradient fill, dashed outline; and a plain outline.
    ObjectRecord& outlined = add_object("text");
    outlined.x = 30;
    outlined.y = 450;
    outlined.extent_x = 330;
    outlined.extent_y = 110;
    outlined.font_size = 80;
    outlined.font_weight = 1;
    set_text(outlined.font_name, "Times New Roman");
    outlined.fill_kind = 2;
    outlined.gradient_rgb1 = colour(220, 0, 0);
    outlined.gradient_rgb2 = colour(0, 0, 220);
    outlined.line_width = 1;
    outlined.dash_style = 1;
    set_text(outlined.text_content, "Outline");
    ObjectRecord& hollow = add_object("text");
    hollow.x = 370;
    hollow.y = 460;
    hollow.extent_x = 200;
    hollow.extent_y = 90;
    hollow.font_size = 60;
    set_text(hollow.font_name, "Courier New");
    hollow.text_align = 2;
    set_text(hollow.text_content, "Mono");
    // A table of three columns and three rows, the first cell its anchor.
    const char* cells[3][3] = {{"Name", "Count", "Note"}, {"Apples", "12", "\"fresh\""}, {"Pears", "7", "1. ripe"}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            ObjectRecord& r = add_object("kasten");
            set_cell_type_word(r, 1, row == 0 && column == 0);
            r.x = static_cast<float>(30 + 120 * column);
            r.y = 590.0f + 15.6f * static_cast<float>(row);
            r.font_size = 12;
            r.scale = 12;
            r.width = 10;
            r.height = 1.3f;
            r.text_align = column == 1 ? 1 : (column == 2 ? 2 : 0);
            r.font_weight = row == 0 ? 1 : 0;
            r.quote_style = 1;
            r.bullet_style = column == 1 ? 4 : 0;  // counts are no list items
            r.fill_kind = row == 0 ? 1 : 0;
            r.fill_rgb = colour(220, 230, 255);
            set_text(r.text_content, cells[row][column]);
        }
    }
    ObjectRecord& turned_cell = add_object("2+kasten");
    turned_cell.x = 420;
    turned_cell.y = 600;
    turned_cell.font_size = 12;
    turned_cell.scale = 12;
    turned_cell.width = 12;
    turned_cell.height = 1.3f;
    turned_cell.angle = 30;
    set_text(turned_cell.text_content, "Turned block line");
    render();
    save_page_png("text_page");

    // Every part of the page has its text.
    EXPECT_FALSE(ink_box(35, 35, 195, 85).empty());    // first alignment box
    EXPECT_FALSE(ink_box(35, 255, 150, 295).empty());  // bullets
    EXPECT_FALSE(ink_box(35, 455, 355, 555).empty());  // outlined text
    EXPECT_FALSE(ink_box(35, 592, 145, 604).empty());  // table
}

}  // namespace
}  // namespace tivaro
