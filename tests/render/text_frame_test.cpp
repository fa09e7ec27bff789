#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "core/text_field.h"
#include "core/text_lines.h"
#include "render/cairo_holders.h"
#include "render/program_fonts.h"
#include "render/text_frame.h"
#include "render/text_style.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using namespace tivaro::test;

// Text frames of rectangles without an outline, so that all ink on the page is text. "H" sits
// flat on its baseline and reaches the cap height: its ink shows where a line lies.
class TextFrame : public PageTest {
protected:
    ObjectRecord& framed(float x, float y, float w, float h, std::string_view text, int font_size = 20)
    {
        ObjectRecord& r = add_rectangle(x, y, w, h);
        r.stroke_kind = 0;
        r.line_width = 0;
        r.font_size = font_size;
        set_text(r.text_content, text);
        return r;
    }

    InkBox ink_near(float x, float y, float w, float h, int reach = 60)
    {
        return ink_box(static_cast<int>(x) - reach, static_cast<int>(y) - reach, static_cast<int>(x + w) + reach,
                       static_cast<int>(y + h) + reach);
    }

    // The first glyph of a line, up to the first blank column.
    InkBox first_glyph(int x0, int y0, int x1, int y1)
    {
        const InkBox all = ink_box(x0, y0, x1, y1);
        int end = all.left;
        while (end < all.right && !ink_box(end, y0, end + 1, y1).empty()) {
            ++end;
        }
        return ink_box(all.left, y0, end, y1);
    }
};

TEST_F(TextFrame, InkStaysInsideTheBox)
{
    framed(100, 100, 120, 50, "WWWWWWWWWWWWWWWW\nWWWWWWW\nWWWWWWW\nWWWWW", 30);
    render();
    const InkBox ink = ink_near(100, 100, 120, 50);
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 100);
    // The text reaches the right and bottom edges: it was cut there, not moved in.
    EXPECT_EQ(ink.right, 220);
    EXPECT_EQ(ink.bottom, 150);
}

// The characters Windows-1252 adds to ISO-8859-1 are drawn as themselves, not as "?" or a
// box: at 100 points the en dash is a wide flat bar, the bullet a round dot above the baseline,
// "?" a tall sign. The line is drawn for a person to look at.
TEST_F(TextFrame, Windows1252CharactersAreDrawnAsThemselves)
{
    framed(20, 300, 560, 60,
           "Summer Fair \x96 Gr\xfc\xdf"
           "e \x80"
           "5 \x93yes\x94 \x85 \x95 \x99",
           30);
    const struct {
        const char* name;
        const char* text;
        int min_width, max_width;
        int min_height, max_height;
    } cases[] = {
        {"en dash", "\x96", 45, 60, 4, 12},
        {"hyphen", "-", 20, 35, 4, 12},
        {"bullet", "\x95", 25, 40, 25, 40},
        {"question mark", "?", 35, 55, 65, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framed(100, 100, 400, 150, c.text, 100);
        render();
        const InkBox glyph = first_glyph(60, 60, 560, 280);
        EXPECT_GE(glyph.width(), c.min_width) << glyph;
        EXPECT_LE(glyph.width(), c.max_width) << glyph;
        EXPECT_GE(glyph.height(), c.min_height) << glyph;
        EXPECT_LE(glyph.height(), c.max_height) << glyph;
        doc.ObjectTable[static_cast<std::size_t>(doc.ObjectCount)].deleted = 1;
    }
    save_page_png("windows_1252_characters");
}

TEST_F(TextFrame, SecondLineIsCutOffInABoxOneFontSizeTall)
{
    framed(100, 100, 200, 20, "H\nH");
    render();
    const InkBox ink = ink_near(100, 100, 200, 20);
    EXPECT_LE(ink.bottom, 120);
    EXPECT_EQ(ink_box(90, 121, 310, 160), InkBox{});
}

struct AlignCase {
    const char* name;
    int align;
    int expected_left;   // where the ink of "HHH" starts, within 1 point
    int expected_right;  // where it ends, within 1 point
};

class TextAlignment : public TextFrame, public testing::WithParamInterface<AlignCase> {};

// A 200 point box at x 100; "HHH" at 20 points has an ink width of about 40 points and a left
// bearing of about 1.6 points.
TEST_P(TextAlignment, MovesTheInk)
{
    const AlignCase& c = GetParam();
    ObjectRecord& r = framed(100, 100, 200, 50, "HHH");
    r.text_align = c.align;
    render();
    const InkBox ink = ink_near(100, 100, 200, 50);
    EXPECT_NEAR(ink.left, c.expected_left, 1) << ink;
    EXPECT_NEAR(ink.right, c.expected_right, 1) << ink;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         testing::Values(AlignCase{"LeftKeepsFourPoints", 0, 105, 146},
                                         AlignCase{"RightKeepsFourPoints", 1, 256, 297},
                                         AlignCase{"CentreSharesTheRest", 2, 181, 222},
                                         AlignCase{"UnknownValueAlignsLeft", 7, 105, 146}),
                         [](const testing::TestParamInfo<AlignCase>& p) { return std::string(p.param.name); });

struct VerticalCase {
    const char* name;
    const char* text;
    int valign;
    int last_baseline;  // bottom of the ink of the last "H"
};

class TextVerticalAlignment : public TextFrame, public testing::WithParamInterface<VerticalCase> {};

// A box from y 100 to 200, font size 20.
TEST_P(TextVerticalAlignment, PlacesTheLastBaseline)
{
    const VerticalCase& c = GetParam();
    ObjectRecord& r = framed(100, 100, 200, 100, c.text);
    r.text_valign = c.valign;
    render();
    const InkBox ink = ink_near(100, 100, 200, 100);
    EXPECT_NEAR(ink.bottom, c.last_baseline, 1) << ink;
}

INSTANTIATE_TEST_SUITE_P(Cases, TextVerticalAlignment,
                         testing::Values(
                             // The first baseline one font size below the top.
                             VerticalCase{"TopOneLine", "H", 0, 120}, VerticalCase{"TopThreeLines", "H\nH\nH", 0, 160},
                             // One line: its baseline a quarter font size below the centre.
                             VerticalCase{"CentreOneLine", "H", 1, 155},
                             // Three lines counted as 3.5 font sizes, centred: baselines 135, 155, 175.
                             VerticalCase{"CentreThreeLines", "H\nH\nH", 1, 175},
                             // The last baseline 6 points above the bottom.
                             VerticalCase{"BottomThreeLines", "H\nH\nH", 2, 194},
                             VerticalCase{"UnknownValueAlignsTop", "H", 5, 120}),
                         [](const testing::TestParamInfo<VerticalCase>& p) { return std::string(p.param.name); });

TEST_F(TextFrame, UnderlinesLieTwoAndFourPointsBelowTheBaselineUnderTheInk)
{
    for (int kind : {1, 2}) {
        reset_document();
        ObjectRecord& r = framed(100, 100, 200, 50, "HHH");
        r.underline = kind;
        render();
        // Baseline at y 120: the first underline covers rows 121 and 122, the second 123 and
        // 124, each half (a one point line centred between two rows).
        const InkBox glyphs = ink_box(90, 100, 310, 120);
        const InkBox first = ink_box(90, 121, 310, 123, 250);
        const InkBox second = ink_box(90, 123, 310, 125, 250);
        ASSERT_FALSE(first.empty()) << "underline " << kind;
        // It spans the ink width, shifted 2 points to the right: from x 104 + 2.
        EXPECT_EQ(first.left, 106);
        EXPECT_NEAR(first.right, glyphs.right, 1);
        EXPECT_EQ(second.empty(), kind == 1) << "underline " << kind;
        if (kind == 2) {
            EXPECT_EQ(second.left, first.left);
            EXPECT_EQ(second.right, first.right);
        }
        EXPECT_EQ(ink_box(90, 125, 310, 160, 250), InkBox{});
    }
}

TEST_F(TextFrame, EmptyLineDrawsNoUnderline)
{
    ObjectRecord& r = framed(100, 100, 200, 80, "\n");
    r.underline = 2;
    render();
    EXPECT_EQ(ink_near(100, 100, 200, 80), InkBox{});
}

TEST_F(TextFrame, NumberedLineGetsItsBullet)
{
    struct Case {
        int bullet_style;
        bool filled;  // the bullet's middle is ink
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
        reset_document();
        ObjectRecord& r = framed(100, 100, 200, 50, "1. word", 30);
        r.bullet_style = c.bullet_style;
        render();
        const InkBox bullet = first_glyph(100, 100, 300, 150);
        ASSERT_FALSE(bullet.empty());
        EXPECT_NEAR(bullet.width(), bullet.height(), 2) << "style " << c.bullet_style << bullet;
        const Rgba middle = page_pixel((bullet.left + bullet.right) / 2, (bullet.top + bullet.bottom) / 2);
        EXPECT_EQ(middle.r < 128, c.filled) << "style " << c.bullet_style;
    }
    // Without a bullet style the digit stays: a narrow, tall glyph.
    reset_document();
    framed(100, 100, 200, 50, "1. word", 30).bullet_style = 4;
    render();
    const InkBox digit = first_glyph(100, 100, 300, 150);
    EXPECT_GT(digit.height(), 3 * digit.width() / 2) << digit;
}

TEST_F(TextFrame, GermanQuotesOpenLowAndCloseHigh)
{
    // Baseline at y 140 with font size 40.
    struct Case {
        int quote_style;
        bool low;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        reset_document();
        ObjectRecord& r = framed(100, 100, 200, 80, "\"", 40);
        r.quote_style = c.quote_style;
        render();
        const InkBox mark = ink_near(100, 100, 200, 80);
        ASSERT_FALSE(mark.empty());
        if (c.low) {
            EXPECT_GT(mark.top, 140 - 10) << mark;
        } else {
            EXPECT_LT(mark.bottom, 140 - 16) << mark;
        }
    }
    // The closing mark of the pair sits high, right of the low opening one.
    reset_document();
    ObjectRecord& r = framed(100, 100, 200, 80, "\"\"", 40);
    r.quote_style = 1;
    render();
    const InkBox low = ink_box(100, 130, 300, 180);
    const InkBox high = ink_box(100, 100, 300, 124);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_GT(high.left, low.right) << low << high;
    EXPECT_EQ(ink_box(100, 124, 300, 130), InkBox{});
}

TEST_F(TextFrame, EveryShapeKindDrawsItsText)
{
    struct Case {
        const char* word;
        float w;  // the kind's box, from x and y at (100, 100)
        float h;
    };
    for (const Case& c :
         {Case{"rechteck", 120, 60}, Case{"kreis", 120, 120}, Case{"elipse", 120, 60}, Case{"line", 120, 60},
          Case{"customshape", 120, 60}, Case{"poly", 120, 60}, Case{"bild", 120, 60}, Case{"SVG", 120, 60}}) {
        reset_document();
        ObjectRecord& r = add_object(c.word);
        r.x = 100;
        r.y = 100;
        // Each kind takes its box from its own fields.
        r.extent_x = r.width = c.w;
        r.extent_y = r.height = c.h;
        if (std::string_view(c.word) == "poly") {
            r.extent_x = r.extent_y = 100;  // the point list's origin
            set_text(r.path, "100L 100_,220L 160_,");
        }
        r.stroke_kind = 0;
        r.line_width = 0;
        render();
        EXPECT_EQ(ink_near(100, 100, c.w, c.h), InkBox{}) << c.word;
        set_text(r.text_content, "HH");
        render();
        const InkBox ink = ink_near(100, 100, c.w, c.h);
        EXPECT_FALSE(ink.empty()) << c.word;
        EXPECT_NEAR(ink.left, 105, 1) << c.word;
        EXPECT_NEAR(ink.bottom, 100 + 18, 1) << c.word;
    }
}

TEST_F(TextFrame, CircleTextBoxIsSquare)
{
    ObjectRecord& r = add_circle(100, 100, 100);
    r.extent_y = 40;
    r.stroke_kind = 0;
    r.line_width = 0;
    r.text_valign = 2;
    set_text(r.text_content, "H");
    render();
    // The box is 100 x 100 from (100, 100): the baseline 6 points above y 200.
    EXPECT_NEAR(ink_near(100, 100, 100, 100).bottom, 194, 1);
}

TEST_F(TextFrame, FlatLineCarriesItsTextAboveIt)
{
    struct Case {
        float dy;
        int top;  // the text box, clip included
        int bottom;
    };
    // A line from (100, 300); its text box is its own box lifted by its height while that is
    // 20 points or less. The glyphs, bottom-aligned, are taller than the box: cut at its top.
    for (const Case& c : {Case{10, 290, 300}, Case{20, 280, 300}, Case{21, 300, 321}}) {
        reset_document();
        ObjectRecord& r = add_line(100, 300, 200, c.dy);
        r.stroke_kind = 0;
        r.line_width = 0;
        r.font_size = 30;
        r.text_valign = 2;
        r.underline = 1;
        set_text(r.text_content, "HHHH");
        render();
        const InkBox ink = ink_near(100, 300, 200, c.dy);
        ASSERT_FALSE(ink.empty()) << "height " << c.dy;
        EXPECT_EQ(ink.top, c.top) << "height " << c.dy << ink;
        EXPECT_LE(ink.bottom, c.bottom) << "height " << c.dy << ink;
        EXPECT_GT(ink.bottom, c.bottom - 8) << "height " << c.dy << ink;
    }
}

TEST_F(TextFrame, TextTurnsWithTheObject)
{
    ObjectRecord& r = framed(200, 200, 200, 40, "HHHHHHHH");
    r.angle = 90;
    render();
    // Turned a quarter about the box centre (300, 220): the line runs downwards.
    const InkBox ink = ink_near(200, 200, 200, 40, 120);
    EXPECT_GT(ink.height(), 3 * ink.width()) << ink;
    EXPECT_GE(ink.top, 220 - 100);
    EXPECT_LE(ink.bottom, 220 + 100);
}

// Drawn straight into a context, as the file output does.
class TextIntoContext : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 200));
        cr_.reset(cairo_create(surface_.get()));
        cairo_set_source_rgb(cr_.get(), 1, 1, 1);
        cairo_paint(cr_.get());
    }

    // Fills a square at (350, 150): the context still draws.
    bool context_still_draws()
    {
        cairo_set_source_rgb(cr_.get(), 0, 0, 1);
        cairo_rectangle(cr_.get(), 350, 150, 20, 20);
        cairo_fill(cr_.get());
        return cairo_status(cr_.get()) == CAIRO_STATUS_SUCCESS &&
               near(pixel_at(surface_.get(), 360, 160), Rgba{0, 0, 255, 255});
    }

    // The darkest channel value in a region of the surface.
    int darkest_in(int x0, int y0, int x1, int y1)
    {
        int darkest = 255;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgba p = pixel_at(surface_.get(), x, y);
                darkest = std::min({darkest, p.r, p.g, p.b});
            }
        }
        return darkest;
    }

    // The drawing context the file output would give the text frames, with this test's own text
    // work area, whose measures the tests read.
    DrawContext drawing(cairo_t* cr) { return DrawContext{cr, doc, ExportDrawing, *area_}; }

    SurfaceHolder surface_;
    ContextHolder cr_;
    std::unique_ptr<TextWorkArea> area_ = std::make_unique<TextWorkArea>();
    const LineExtents& TextExtents = area_->TextExtents;
};

TEST_F(TextIntoContext, TextTheFontBackEndCannotTakeLeavesTheContextUsable)
{
    struct Case {
        const char* name;
        int font_size;
        const char* font_name;
        float shear_x;
    };
    const Case cases[] = {
        {"HugeFontSize", 2000000, "Arial", 0.0f}, {"NegativeHugeFontSize", -2000000, "Arial", 0.0f},
        {"ZeroFontSize", 0, "Arial", 0.0f},       {"Latin1FamilyName", 20, "Ari\xE4l", 0.0f},
        {"HugeShear", 20000, "Arial", 1e6f},
    };
    for (const Case& c : cases) {
        ObjectRecord& r = add_rectangle(10, 10, 300, 100);
        r.font_size = c.font_size;
        set_text(r.font_name, c.font_name);
        r.shear_x = c.shear_x;
        r.underline = 2;
        set_text(r.text_content, "Text\n\"1. line\"");
        draw_text_frame(drawing(cr_.get()), r, 0, 300, 100);
        draw_text_outline(drawing(cr_.get()), r, 0, 300, 100);
        EXPECT_TRUE(context_still_draws()) << c.name << ": " << cairo_status_to_string(cairo_status(cr_.get()));
    }
    // Text of the same face at a usable size still has its letters afterwards.
    ObjectRecord& r = add_rectangle(10, 10, 300, 100);
    set_text(r.text_content, "Text");
    draw_text_frame(drawing(cr_.get()), r, 0, 300, 100);
    EXPECT_GT(TextExtents.width, 20.0);
    EXPECT_LT(darkest_in(10, 10, 100, 40), 128);
}

TEST_F(TextIntoContext, LongestTextIsDrawnWhole)
{
    ObjectRecord& r = add_rectangle(10, 10, 300, 100);
    const std::string text(TextContentSize - 1, '\xE4');
    set_text(r.text_content, text);
    r.quote_style = 1;
    draw_text_frame(drawing(cr_.get()), r, 0, 300, 100);
    EXPECT_TRUE(context_still_draws());
    // The first line is full of letters up to the clip at x 310.
    EXPECT_LT(darkest_in(10, 10, 310, 40), 128);
    EXPECT_EQ(darkest_in(311, 10, 340, 40), 255);
}

TEST_F(TextIntoContext, ContextStateIsTheSameAfterwards)
{
    ObjectRecord& r = add_rectangle(10, 10, 300, 100);
    r.underline = 2;
    r.angle = 30;
    r.shear_x = 0.3f;
    set_text(r.text_content, "one\ntwo");
    cairo_t* cr = cr_.get();
    cairo_set_line_width(cr, 7.0);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_matrix_t before;
    cairo_get_matrix(cr, &before);
    draw_text_frame(drawing(cr), r, 1, 300, 100);
    draw_text_outline(drawing(cr), r, 1, 300, 100);
    cairo_matrix_t after;
    cairo_get_matrix(cr, &after);
    EXPECT_EQ(cairo_get_line_width(cr), 7.0);
    EXPECT_EQ(std::tie(before.xx, before.yx, before.xy, before.yy, before.x0, before.y0),
              std::tie(after.xx, after.yx, after.xy, after.yy, after.x0, after.y0));
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    EXPECT_EQ(x1 - x0, 400.0);
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;
    cairo_pattern_get_rgba(cairo_get_source(cr), &red, &green, &blue, &alpha);
    EXPECT_EQ(green, 1.0);
}

TEST_F(TextIntoContext, SlantOutsideTheKnownValuesKeepsTheContextsFace)
{
    // The context holds a monospaced face, in which "iiii" is four wide cells.
    cairo_select_font_face(cr_.get(), "Courier New", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    ObjectRecord& r = add_rectangle(0, 0, 400, 100);
    r.font_size = 40;
    set_text(r.text_content, "iiii");
    const auto ink_width = [&](int slant) {
        r.font_slant = slant;
        draw_text_frame(drawing(cr_.get()), r, 0, 400, 100);
        return TextExtents.width;
    };
    EXPECT_LT(ink_width(0), 40.0);  // Arial: narrow letters
    cairo_select_font_face(cr_.get(), "Courier New", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    EXPECT_GT(ink_width(3), 60.0);  // 3 x 0.6 em and one letter
}

TEST(TextIntoFile, VectorSurfaceTakesTheSameLines)
{
    // The file output draws into vector surfaces, whose font options differ from the page
    // image's (no hinted metrics).
    test::PageHarness page;
    page.reset_document();
    SurfaceHolder pdf(cairo_pdf_surface_create_for_stream(
        [](void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }, nullptr, 595, 842));
    ContextHolder cr(cairo_create(pdf.get()));
    const auto area = std::make_unique<TextWorkArea>();
    const LineExtents& TextExtents = area->TextExtents;
    const DrawContext drawing{cr.get(), page.doc, DocumentExportDrawing, *area};
    ObjectRecord& r = page.add_rectangle(10, 10, 300, 100);
    r.underline = 1;
    set_text(r.text_content, "1. \"Gr\xFC\xDF\"\nline two");
    r.quote_style = 1;
    draw_text_frame(drawing, r, 2, 300, 100);
    draw_text_outline(drawing, r, 2, 300, 100);
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(TextExtents.width, 20.0);
    page.reset_document();
}

TEST(ProgramFonts, MissingConfigurationIsRefused)
{
    EXPECT_FALSE(use_font_configuration("/nonexistent/conf/font/fonts.conf"));
}

TEST(ProgramFonts, FamiliesResolveToFontsOfTheSameMetrics)
{
    ensure_program_fonts();
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10));
    ContextHolder cr(cairo_create(surface.get()));
    const auto advance = [&](const char* family, const char* text) {
        cairo_select_font_face(cr.get(), family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr.get(), 100);
        cairo_text_extents_t e;
        cairo_text_extents(cr.get(), text, &e);
        return e.x_advance;
    };
    const char* sample = "Hamburgefonstiv";
    EXPECT_EQ(advance("Arial", sample), advance("Liberation Sans", sample));
    EXPECT_EQ(advance("Times New Roman", sample), advance("Liberation Serif", sample));
    EXPECT_EQ(advance("Courier New", sample), advance("Liberation Mono", sample));
    // Monospaced at 0.6 em, as the original families.
    EXPECT_EQ(advance("Courier New", "M"), 60.0);
    EXPECT_EQ(advance("Andale Mono", "M"), 60.0);
    EXPECT_EQ(advance("Verdana", sample), advance("DejaVu Sans", sample));
    EXPECT_EQ(advance("Georgia", sample), advance("DejaVu Serif", sample));
}

}  // namespace
}  // namespace tivaro
