#include <gtest/gtest.h>

#include "core/text_field.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using namespace tivaro::test;

class TextSample : public PageTest {};

TEST_F(TextSample, Page)
{
    auto& a = add_rectangle(40, 40, 200, 80);
    set_text(a.text_content, "Left \"quoted\"\n1. first\n2. second");
    a.quote_style = 1;
    a.underline = 1;
    auto& b = add_rectangle(260, 40, 200, 80);
    set_text(b.text_content, "Right aligned\n\xE4\xF6\xFC \xDF");
    b.text_align = 1;
    b.text_valign = 2;
    b.font_weight = 1;
    auto& c = add_circle(40, 140, 120);
    set_text(c.text_content, "Centre\nof circle");
    c.text_align = 2;
    c.text_valign = 1;
    auto& t = add_object("text");
    t.x = 200; t.y = 160; t.extent_x = 300; t.extent_y = 120;
    t.font_size = 72; t.fill_kind = 1; t.fill_rgb = colour(255, 0, 0);
    t.line_width = 2;
    set_text(t.text_content, "Outl");
    auto& k = add_object("1+kasten");
    k.x = 40; k.y = 320; k.font_size = 12; k.width = 10; k.height = 1.3f; k.scale = 12;
    set_text(k.text_content, "Cell one");
    auto& k2 = add_object("1kasten");
    k2.x = 160; k2.y = 320; k2.font_size = 12; k2.width = 10; k2.height = 1.3f; k2.scale = 12;
    k2.text_align = 2; k2.underline = 2;
    set_text(k2.text_content, "Cell two");
    render(1, index_of(t));
    save_page_png("text_sample");
}

}  // namespace
}  // namespace tivaro
