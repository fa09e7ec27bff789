#include <gtest/gtest.h>

#include "core/text_field.h"
#include "render/cairo_holders.h"
#include "render/kinds.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using namespace tivaro::test;

// Text objects: outlined glyphs in a box from (100, 100), 300 x 150 points.
class TextObject : public PageTest {
protected:
    ObjectRecord& text_object(std::string_view text)
    {
        ObjectRecord& r = add_object("text");
        r.x = 100;
        r.y = 100;
        r.extent_x = 300;
        r.extent_y = 150;
        set_text(r.text_content, text);
        return r;
    }

    // The dashed marking frame: 1 point on, 1 point off along the box edges.
    bool has_dashed_frame(int x0, int y0, int x1)
    {
        int ink = 0;
        int gaps = 0;
        for (int x = x0 + 4; x < x1 - 4; ++x) {
            (page_pixel(x, y0).r < 250 ? ink : gaps) += 1;
        }
        return ink > 10 && gaps > 10;
    }
};

// "I" at 100 points in Liberation Sans: a stem about 9 points wide from x 109, from y 128 down
// to its baseline at 200.
TEST_F(TextObject, GlyphsAreFilledWithTheFillAndStrokedWithTheLinePaint)
{
    struct Case {
        const char* name;
        int fill_kind;
        Rgba inside;  // the middle of the stem
    };
    const Case cases[] = {
        {"OutlineOnly", 0, OpaqueWhite},
        {"FilledRed", 1, Rgba{255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        reset_document();
        ObjectRecord& r = text_object("I");
        r.font_size = 100;
        r.fill_kind = c.fill_kind;
        r.fill_rgb = colour(255, 0, 0);
        r.line_width = 2;
        r.line_rgb = colour(0, 0, 255);
        render();
        const InkBox stem = ink_box(100, 100, 200, 260, 250);
        ASSERT_FALSE(stem.empty()) << c.name;
        const int middle_x = (stem.left + stem.right) / 2;
        const int middle_y = (stem.top + stem.bottom) / 2;
        EXPECT_TRUE(near(page_pixel(middle_x, middle_y), c.inside, 8)) << c.name;
        // The edge is the line colour, the text colour (black) nowhere.
        EXPECT_TRUE(near(page_pixel(stem.left + 1, middle_y), Rgba{0, 0, 255, 255}, 40)) << c.name;
        EXPECT_NEAR(stem.bottom, 201, 1) << c.name;
    }
}

TEST_F(TextObject, DashedOutlineHasGaps)
{
    for (int dash : {0, 1}) {
        reset_document();
        ObjectRecord& r = text_object("I");
        r.font_size = 100;
        r.dash_style = dash;
        r.line_width = 1;
        render();
        const InkBox stem = ink_box(100, 100, 200, 260, 250);
        // Down the stem's left edge: every row is ink when solid, some are not when dashed.
        int gaps = 0;
        for (int y = stem.top + 3; y < stem.bottom - 3; ++y) {
            if (ink_box(stem.left, y, stem.left + 2, y + 1, 200).empty()) {
                ++gaps;
            }
        }
        EXPECT_EQ(gaps > 0, dash == 1) << "dash style " << dash;
    }
}

TEST_F(TextObject, WorkingSizesIncludeTheScale)
{
    ObjectRecord& r = text_object("x");
    r.extent_x = 50;
    r.extent_y = 0.2f;
    r.scale = 2;
    render();
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.height, 5.0f);  // 0.4 is below 1: 10 / scale
}

TEST_F(TextObject, MarkingFrameWhileSelectedOrTyped)
{
    struct Case {
        const char* name;
        bool selected;
        int edit_mode;
        bool newest;
        bool framed;
    };
    const Case cases[] = {
        {"Plain", false, 0, true, false},
        {"Selected", true, 0, true, true},
        {"BeingTyped", false, 1, true, true},
        {"TypingAnotherObject", false, 1, false, false},
    };
    for (const Case& c : cases) {
        reset_document();
        ObjectRecord& r = text_object("");
        if (!c.newest) {
            add_rectangle(500, 500, 10, 10);
        }
        ed.TextEditMode = c.edit_mode;
        render(1, c.selected ? index_of(r) : 0);
        // The top edge at y 100 (a half point line on the pixel row 99/100).
        EXPECT_EQ(has_dashed_frame(100, 99, 400) || has_dashed_frame(100, 100, 400), c.framed) << c.name;
    }
}

TEST_F(TextObject, FileOutputDrawsNoMarkingFrame)
{
    ObjectRecord& r = text_object("");
    ed.TextEditMode = true;
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 595, 842));
    ContextHolder cr(cairo_create(surface.get()));
    DrawOptions options = ExportDrawing;
    options.selected = index_of(r);
    draw_record(drawing_on(cr.get(), options), index_of(r));
    int drawn = 0;
    for (int x = 100; x < 400; ++x) {
        drawn += pixel_at(surface.get(), x, 100).a + pixel_at(surface.get(), x, 99).a;
    }
    EXPECT_EQ(drawn, 0);
}

}  // namespace
}  // namespace tivaro
