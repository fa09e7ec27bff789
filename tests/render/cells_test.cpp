#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_field.h"
#include "tests/support/page_harness.h"

namespace tivaro {
namespace {

using namespace tivaro::test;

class Cells : public PageTest {
protected:
    // A cell of group 1 at (x, y), width and height in units of the font size, scale set to
    // the font size as the table command does.
    ObjectRecord& cell(float x, float y, int font_size, float w, float h, std::string_view text,
                       std::string_view word = "1kasten")
    {
        ObjectRecord& r = add_object(word);
        r.x = x;
        r.y = y;
        r.font_size = font_size;
        r.width = w;
        r.height = h;
        r.scale = static_cast<float>(font_size);
        set_text(r.text_content, text);
        return r;
    }

    std::vector<Rgba> region(int x0, int y0, int x1, int y1)
    {
        std::vector<Rgba> pixels;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                pixels.push_back(page_pixel(x, y));
            }
        }
        return pixels;
    }
};

TEST_F(Cells, BoxIsSizedInFontSizesWhateverTheScale)
{
    for (float scale : {12.0f, 1.0f, 5.0f}) {
        reset_document();
        ObjectRecord& r = cell(100, 100, 12, 10, 1.3f, "");
        r.scale = scale;
        render();
        // 120 x 15.6 points, outlined one point wide on its edges (the bottom one covers
        // row 115 nearly whole).
        const InkBox box = ink_box(80, 80, 260, 140, 200);
        EXPECT_EQ(box, (InkBox{99, 99, 221, 116})) << "scale " << scale;
        // An empty text draws only the box.
        EXPECT_EQ(ink_box(102, 102, 218, 114, 250), InkBox{}) << "scale " << scale;
    }
}

TEST_F(Cells, AlignmentKeepsFivePointsOrCentres)
{
    struct Case {
        int align;
        int left;
        int right;
    };
    // A 200 point cell at x 100; "HHH" at 20 points is about 40 points of ink with a left
    // bearing of about 1.6.
    for (const Case& c : {Case{0, 106, 147}, Case{1, 256, 297}, Case{2, 181, 222}}) {
        reset_document();
        ObjectRecord& r = cell(100, 100, 20, 10, 1.3f, "HHH");
        r.stroke_kind = 0;
        r.text_align = c.align;
        render();
        const InkBox ink = ink_box(50, 90, 350, 140);
        EXPECT_NEAR(ink.left, c.left, 1) << "align " << c.align << ink;
        EXPECT_NEAR(ink.right, c.right, 1) << "align " << c.align << ink;
    }
}

TEST_F(Cells, LinesAreNotCutAtTheBox)
{
    ObjectRecord& r = cell(100, 100, 20, 10, 1.3f, "H\nH\nH");
    r.stroke_kind = 0;
    render();
    // Baselines at y + 20, y + 40 and y + 60; the box ends at y + 26.
    EXPECT_NEAR(ink_box(90, 90, 320, 121).bottom, 120, 1);
    EXPECT_NEAR(ink_box(90, 121, 320, 141).bottom, 140, 1);
    EXPECT_NEAR(ink_box(90, 141, 320, 200).bottom, 160, 1);
}

TEST_F(Cells, DoubleUnderlineUnderTheInk)
{
    ObjectRecord& r = cell(100, 100, 20, 10, 1.3f, "HHH");
    r.stroke_kind = 0;
    r.underline = 2;
    render();
    // Baseline at 120: lines centred on 122 and 124, exactly as wide as the ink.
    const InkBox glyphs = ink_box(90, 100, 320, 120);
    const InkBox first = ink_box(90, 121, 320, 123, 250);
    const InkBox second = ink_box(90, 123, 320, 125, 250);
    EXPECT_EQ(first.left, 105);
    EXPECT_NEAR(first.right, glyphs.right - 1, 1);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(second.right, first.right);
}

TEST_F(Cells, TurnedLinesInAnUnturnedBox)
{
    cell(100, 100, 20, 10, 1.3f, "HHHHHHHH");
    render();
    const InkBox flat = ink_box(50, 50, 350, 200);
    // The box's left and right edges, which the turned line does not reach.
    const std::vector<Rgba> left_edge = region(98, 102, 102, 114);
    const std::vector<Rgba> right_edge = region(219, 102, 223, 114);
    reset_document();
    cell(100, 100, 20, 10, 1.3f, "HHHHHHHH").angle = 30;
    render();
    EXPECT_EQ(region(98, 102, 102, 114), left_edge);
    EXPECT_EQ(region(219, 102, 223, 114), right_edge);
    // The line is turned by 30 degrees about the centre (185, 110) of its block, 8 letters of
    // 20 points wide and one line tall from (105, 100): the first letter's top-left corner
    // comes to about (119, 67), its bottom-left corner to about (112, 79), and the line runs
    // down to the right.
    const InkBox turned = ink_box(50, 40, 350, 200);
    const InkBox above_box = ink_box(50, 40, 350, 98);
    EXPECT_GT(turned.height(), flat.height() + 30) << flat << turned;
    EXPECT_NEAR(above_box.top, 67, 2) << above_box;
    EXPECT_NEAR(above_box.left, 112, 2) << above_box;
}

TEST_F(Cells, AnchorAndOtherCellsLookTheSame)
{
    cell(100, 100, 14, 8, 1.3f, "Cell \"one\"", "4+kasten").quote_style = 2;
    render();
    const std::vector<Rgba> anchor = region(90, 90, 230, 130);
    reset_document();
    cell(100, 100, 14, 8, 1.3f, "Cell \"one\"", "4kasten").quote_style = 2;
    render();
    EXPECT_EQ(region(90, 90, 230, 130), anchor);
}

TEST_F(Cells, AnEarlierCellLeavesNothingInTheNextCellsMeasures)
{
    // A turned cell's lines turn about the centre of its line block, whose size comes from its
    // own lines only.
    const auto draw_turned_cell = [this] {
        ObjectRecord& r = cell(100, 100, 20, 10, 1.3f, "HH");
        r.angle = 90;
        r.stroke_kind = 0;
    };
    draw_turned_cell();
    render();
    const InkBox alone = ink_box(0, 0, 400, 400);
    reset_document();
    std::string many;
    for (int i = 0; i < 150; ++i) {
        many += (i == 140 ? std::string(250, 'x') : "x") + std::string("\n");
    }
    cell(0, 600, 1, 1, 1, many).stroke_kind = 0;
    draw_turned_cell();
    render();
    EXPECT_EQ(ink_box(0, 0, 400, 400), alone);
}

TEST_F(Cells, MoreLinesThanTheLineBuffersHold)
{
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "H\n";
    }
    text += std::string(2000, 'H');
    ObjectRecord& r = cell(100, 0, 2, 10, 1.3f, text);
    r.stroke_kind = 0;
    render();
    // Line 380 of 401 is drawn with its baseline at 381 x 2 points.
    EXPECT_FALSE(ink_box(100, 755, 110, 763, 250).empty());
}

}  // namespace
}  // namespace tivaro
