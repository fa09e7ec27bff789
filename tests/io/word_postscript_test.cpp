// Reading antiword's PostScript back into text blocks, on handwritten streams.

#include "io/word_postscript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"
#include "core/value_ranges.h"
#include "tests/support/lines_of.h"

namespace tivaro {
namespace {

using test::lines_of;

class WordPostScript : public ::testing::Test {
protected:
    // The document and editing state the files are read into: the test's own.
    Document doc;
    EditorState ed;
    void SetUp() override
    {
        p.PageWidth = 595.0;
        p.PageHeight = 842.0;
        p.unit = "cm";
        p.landscape = 0;
    }

    void TearDown() override { clear_record(doc.ObjectTable[0]); }

    // The text of block index of the reading; record 0 is the document's own, which a reading
    // never writes.
    std::string text(int index)
    {
        const ObjectRecord& record = index == 0 ? doc.ObjectTable[0] : p.ObjectTable[index];
        return std::string(text_of(record.text_content));
    }

    // A reading for a portrait A4 document in centimetres.
    PsReader p;
};

TEST_F(WordPostScript, EachShowpageStartsANewGroupOnTheNextPage)
{
    const int dropped = parse_ps_stream(p, lines_of("12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt\n"
                                                    "72.00 770.00 moveto\n"
                                                    "(First) show\n"
                                                    "72.00 700.00 moveto\n"
                                                    "(Second) show\n"
                                                    "showpage\n"
                                                    "%%Page: 2 2\n"
                                                    "72.00 770.00 moveto\n"
                                                    "(Third) show\n"
                                                    "72.00 750.00 moveto\n"
                                                    "(Fourth) show\n"
                                                    "showpage\n"
                                                    "%%Trailer\n"
                                                    "%%EOF\n"));
    EXPECT_EQ(dropped, 0);
    ASSERT_EQ(p.ObjectCount, 4);
    EXPECT_EQ(p.DocPageCount, 3);
    const struct {
        const char* type_word;
        int page;
        const char* text;
    } expected[] = {
        {"1+kasten", 1, "First"}, {"1kasten", 1, "Second"}, {"2+kasten", 2, "Third"}, {"2kasten", 2, "Fourth"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text_of(p.ObjectTable[i + 1].type_word), expected[i].type_word);
        EXPECT_EQ(p.ObjectTable[i + 1].page, expected[i].page);
        EXPECT_EQ(text(i + 1), expected[i].text);
    }
}

TEST_F(WordPostScript, BlocksLieOnThePageAndAtAnOffsetFromTheirAnchor)
{
    parse_ps_stream(p, lines_of("72 770 moveto\n(Anchor) show\n72 700 moveto\n(Later) show\n"
                                "100.75 650.9 moveto\n(Indented) show\n"));
    ASSERT_EQ(p.ObjectCount, 3);
    const ObjectRecord& anchor = p.ObjectTable[1];
    EXPECT_FLOAT_EQ(anchor.x, 72.0f);
    EXPECT_FLOAT_EQ(anchor.y, 72.0f);
    EXPECT_FLOAT_EQ(anchor.extent_x, 0.0f);
    EXPECT_FLOAT_EQ(anchor.extent_y, 0.0f);
    const ObjectRecord& later = p.ObjectTable[2];
    EXPECT_FLOAT_EQ(later.x, 72.0f);
    EXPECT_FLOAT_EQ(later.y, 142.0f);
    EXPECT_FLOAT_EQ(later.extent_x, 0.0f);
    EXPECT_FLOAT_EQ(later.extent_y, 70.0f);
    // Fractions of a moveto are dropped.
    EXPECT_FLOAT_EQ(p.ObjectTable[3].x, 100.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[3].y, 192.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[3].extent_x, 28.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[3].extent_y, 120.0f);
}

TEST_F(WordPostScript, BlockRecordTakesTheStreamStateAndTheCellDefaults)
{
    p.ObjectTable[1].fill_pixels = make_picture(4, 4, PixelBuffer(16, 0xFF00FF00u));
    p.ObjectTable[1].fill_pixels_w = 4.0f;
    parse_ps_stream(p, lines_of("12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "0.000 0.500 1.000 setrgbcolor\n"
                                "72 770 moveto\n(Hello) show\n"));
    ASSERT_EQ(p.ObjectCount, 1);
    const ObjectRecord& block = p.ObjectTable[1];
    EXPECT_FLOAT_EQ(block.width, 5.0f / 1.8f);
    EXPECT_FLOAT_EQ(block.height, 1.3f);
    EXPECT_FLOAT_EQ(block.scale, 12.0f);
    EXPECT_EQ(block.font_size, 12);
    EXPECT_EQ(text_of(block.font_name), "Times New Roman");
    EXPECT_EQ(block.text_rgb, (Rgb{0u, 0x7F800000u, 0xFF000000u}));
    EXPECT_EQ(block.fill_rgb, (Rgb{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(block.line_rgb, (Rgb{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(block.fill_kind, 0);
    EXPECT_EQ(block.text_alpha, 255);
    EXPECT_EQ(block.fill_alpha, 255);
    EXPECT_EQ(block.line_alpha, 255);
    EXPECT_EQ(block.marked, -1);
    EXPECT_EQ(block.bullet_style, 4);
    // The document's own quotation marks: no quote style rewrites them.
    EXPECT_EQ(block.quote_style, 0);
    EXPECT_EQ(text_of(block.path), "-");
    EXPECT_EQ(text_of(block.fill_picture), "-");
    EXPECT_EQ(text_of(block.unit), "cm");
    EXPECT_EQ(block.page, 1);
    EXPECT_EQ(block.underline, 0);
    // The slot's earlier picture is released.
    EXPECT_EQ(block.fill_pixels, nullptr);
    EXPECT_FLOAT_EQ(block.fill_pixels_w, 0.0f);
}

TEST_F(WordPostScript, EmptyStringAfterAMovetoGivesAnEmptyBlock)
{
    parse_ps_stream(p, lines_of("72 770 moveto\n() show\n"));
    ASSERT_EQ(p.ObjectCount, 1);
    EXPECT_EQ(text(1), "");
    EXPECT_FLOAT_EQ(p.ObjectTable[1].width, 0.0f);
}

TEST_F(WordPostScript, OperatorWordsInsideAStringAreText)
{
    parse_ps_stream(p, lines_of("72 770 moveto\n"
                                "(Press showpage to end) show\n"
                                "(then moveto 1 2 and ChgFnt and 1 1 1 setrgbcolor) show\n"
                                "72 700 moveto\n"
                                "(Next) show\n"));
    ASSERT_EQ(p.ObjectCount, 3);
    EXPECT_EQ(p.DocPageCount, 1);
    EXPECT_EQ(p.ObjectTable[3].page, 1);
    EXPECT_EQ(text_of(p.ObjectTable[3].type_word), "1kasten");
    // The second string continued the first line rather than starting one at (1, 2).
    EXPECT_EQ(text(1), "Press showpage to end");
    EXPECT_EQ(text(2), "then moveto 1 2 and ChgFnt and 1 1 1 setrgbcolor");
    EXPECT_GT(p.ObjectTable[2].x, p.ObjectTable[1].x);
    EXPECT_FLOAT_EQ(p.ObjectTable[2].y, p.ObjectTable[1].y);
    EXPECT_EQ(p.ObjectTable[2].text_rgb, (Rgb{0u, 0u, 0u}));
    EXPECT_EQ(p.ObjectTable[3].font_size, PsDefaultFontSize);
}

TEST_F(WordPostScript, FontChangesGiveFamilyWeightSlantAndSize)
{
    const struct {
        const char* line;
        const char* family;
        int bold;
        int italic;
        int size;
    } cases[] = {
        {"12.0 /Helvetica-BoldOblique /Helvetica-BoldOblique-ISO-8859-x ChgFnt", "Arial", 1, 1, 12},
        {"14.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt", "Times New Roman", 0, 0, 14},
        {"10.5 /Times-Italic /Times-Italic-ISO-8859-x ChgFnt", "Times New Roman", 0, 1, 10},
        {"9.0 /Times-BoldItalic /Times-BoldItalic-ISO-8859-x ChgFnt", "Times New Roman", 1, 1, 9},
        {"8.0 /Courier-Bold /Courier-Bold-ISO-8859-x ChgFnt", "Courier New", 1, 0, 8},
        {"11.0 /Courier-Oblique /Courier-Oblique-ISO-8859-x ChgFnt", "Courier New", 0, 1, 11},
        // A family this import does not know leaves the family as it was.
        {"16.0 /Palatino-Roman /Palatino-Roman-ISO-8859-x ChgFnt", "Courier New", 0, 0, 16},
        // No size: the size stays.
        {"/Helvetica /Helvetica-ISO-8859-x ChgFnt", "Arial", 0, 0, 16},
    };
    start_ps_import(p);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ps_change_font(p, c.line);
        EXPECT_EQ(text_of(p.PsFontFamily), c.family);
        EXPECT_EQ(p.PsBold, c.bold);
        EXPECT_EQ(p.PsItalic, c.italic);
        EXPECT_EQ(p.PsFontSize, c.size);
    }
    // A size that no record carries comes from a broken stream and is cut to the largest one.
    for (const char* line : {"2147483647 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt",
                             "65536.5 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt"}) {
        SCOPED_TRACE(line);
        ps_change_font(p, line);
        EXPECT_EQ(p.PsFontSize, MaxFontSize);
        EXPECT_EQ(p.PsFontPoints, MaxFontSize);
    }
}

// antiword's Courier stands for other faces when the import says so: the face mapped to Courier
// for Debian's antiword, or, for a document whose fonts antiword did not read, the body face.
// What the document really sets in a Courier face stays Courier New.
TEST_F(WordPostScript, CourierIsReadAsTheFaceItStandsFor)
{
    const struct {
        const char* mapped;
        const char* body;
        bool courier_is_body;
        const char* line;
        const char* family;
        int bold;
        int italic;
    } cases[] = {
        {"", "", false, "12.0 /Courier /Courier-ISO-8859-x ChgFnt", "Courier New", 0, 0},
        {"Times-Italic", "", false, "12.0 /Courier /Courier-ISO-8859-x ChgFnt", "Times New Roman", 0, 1},
        {"Helvetica-Bold", "", false, "12.0 /Courier /Courier-ISO-8859-x ChgFnt", "Arial", 1, 0},
        // The document's own Courier faces: only plain Courier was mapped.
        {"Times-Italic", "", false, "12.0 /Courier-Bold /Courier-Bold-ISO-8859-x ChgFnt", "Courier New", 1, 0},
        {"Times-Italic", "", false, "12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt", "Arial", 0, 0},
        {"", "Helvetica", true, "12.0 /Courier-BoldOblique /Courier-BoldOblique-ISO-8859-x ChgFnt", "Arial", 1, 1},
        {"", "", true, "12.0 /Courier /Courier-ISO-8859-x ChgFnt", "Times New Roman", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mapped) + " " + c.line);
        start_ps_import(p);
        p.courier = {c.mapped, c.body, c.courier_is_body};
        ps_change_font(p, c.line);
        EXPECT_EQ(text_of(p.PsFontFamily), c.family);
        EXPECT_EQ(p.PsBold, c.bold);
        EXPECT_EQ(p.PsItalic, c.italic);
    }
}

TEST_F(WordPostScript, TableRowsAreToldFromOtherLines)
{
    const struct {
        const char* text;
        bool row;
    } cases[] = {
        {"|Name      |Town      |", true},
        {"|Name      |Town      |   ", true},
        {"|          |          |", true},
        {"|", false},
        {"|Name and town", false},
        {"Name |Town|", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_table_row(c.text), c.row) << c.text;
    }
}

// antiword writes each line of a table row as one string in its fixed-width table font: the cells
// between "|" separators, each filled with blanks to its column's width, five sixths of the cell
// text's size. Each cell becomes a block of its own at its column, in the document's body face at
// the text's own size; the separators and blanks are no text.
TEST_F(WordPostScript, TableRowsBecomeCellsAtTheirColumns)
{
    parse_ps_stream(p, lines_of("12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "72 770 moveto\n(Before the table.) show\n"
                                "10.0 /Courier /Courier-ISO-8859-x ChgFnt\n"
                                "72.00 750.00 moveto\n(|Name      |Town      |Price |) show\n"
                                "72.00 737.60 moveto\n(|Anna \\(B.\\) |          |  7.00|) show\n"
                                "8.5 /Courier /Courier-ISO-8859-x ChgFnt\n"
                                "72.00 725.20 moveto\n(|Small|) show\n"
                                "12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "72 700 moveto\n(After the table.) show\n"));
    const struct {
        const char* text;
        float x;
        float y;
        int size;
    } blocks[] = {
        {"Before the table.", 72.0f, 72.0f, 12},
        // Columns at 6 points a character (Courier's advance at 10 points) after each "|".
        {"Name", 78.0f, 92.0f, 12},
        {"Town", 144.0f, 92.0f, 12},
        {"Price", 210.0f, 92.0f, 12},
        // An empty cell makes no block; a cell's leading blanks move it along its column.
        {"Anna (B.)", 78.0f, 105.0f, 12},
        {"7.00", 222.0f, 105.0f, 12},
        {"Small", 72.0f + 0.6f * 8.5f, 117.0f, 10},
        {"After the table.", 72.0f, 142.0f, 12},
    };
    ASSERT_EQ(p.ObjectCount, static_cast<int>(std::size(blocks)));
    for (int i = 0; i < p.ObjectCount; ++i) {
        SCOPED_TRACE(blocks[i].text);
        const ObjectRecord& block = p.ObjectTable[i + 1];
        EXPECT_EQ(text(i + 1), blocks[i].text);
        EXPECT_NEAR(block.x, blocks[i].x, 0.01f);
        EXPECT_NEAR(block.y, blocks[i].y, 1.0f);
        EXPECT_EQ(block.font_size, blocks[i].size);
        EXPECT_FLOAT_EQ(block.scale, static_cast<float>(blocks[i].size));
        // The document's body face: the face of most of its text.
        EXPECT_EQ(text_of(block.font_name), "Times New Roman");
        EXPECT_EQ(block.font_weight, 0);
    }
    EXPECT_EQ(text_of(p.ObjectTable[1].type_word), "1+kasten");
    EXPECT_EQ(text_of(p.ObjectTable[2].type_word), "1kasten");
    EXPECT_FLOAT_EQ(p.ObjectTable[3].extent_x, 144.0f - 72.0f);

    // The body face the document names wins over the face of most of its text.
    p.courier.body_face = "Helvetica";
    parse_ps_stream(p, lines_of("10.0 /Courier /Courier-ISO-8859-x ChgFnt\n"
                                "72 750 moveto\n(|Name|) show\n"));
    ASSERT_EQ(p.ObjectCount, 1);
    EXPECT_EQ(text_of(p.ObjectTable[1].font_name), "Arial");

    // Unless the reading tells the document's own faces apart: then the face of most of its text
    // wins, and the named one (through the faces) only where there is no text beside the table.
    p.faces = {{"AvantGarde-Book", {"DejaVu Sans", 0, 0, false}}, {"Helvetica", {"Arial", 0, 0, true}}};
    p.courier.body_face = "Helvetica";
    const std::string row = "10.0 /Courier /Courier-ISO-8859-x ChgFnt\n72 750 moveto\n(|Name|) show\n";
    parse_ps_stream(p, lines_of("12.0 /AvantGarde-Book /AvantGarde-Book-ISO-8859-x ChgFnt\n"
                                "72 770 moveto\n(Before the table.) show\n" +
                                row));
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(text_of(p.ObjectTable[2].font_name), "DejaVu Sans");
    p.courier.body_face = "AvantGarde-Book";
    parse_ps_stream(p, lines_of(row));
    ASSERT_EQ(p.ObjectCount, 1);
    EXPECT_EQ(text_of(p.ObjectTable[1].font_name), "DejaVu Sans");
}

TEST_F(WordPostScript, CourierLinesThatAreNoRowStayText)
{
    parse_ps_stream(p, lines_of("10.0 /Courier /Courier-ISO-8859-x ChgFnt\n"
                                "72 750 moveto\n(|grep -v x) show\n"
                                "10.0 /Courier-Bold /Courier-Bold-ISO-8859-x ChgFnt\n"
                                "72 738 moveto\n(|bold|) show\n"));
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(text(1), "|grep -v x");
    EXPECT_EQ(text_of(p.ObjectTable[1].font_name), "Courier New");
    // Rows are set in plain Courier only.
    EXPECT_EQ(text(2), "|bold|");
    EXPECT_EQ(p.ObjectTable[2].font_weight, 1);
}

TEST_F(WordPostScript, ColoursBecomeTopByteComponents)
{
    start_ps_import(p);
    ps_setrgbcolor(p, "1.000 0.500 0.000 setrgbcolor");
    EXPECT_EQ(p.PsColourR, 0xFF000000u);
    EXPECT_EQ(p.PsColourG, 0x7F800000u);
    EXPECT_EQ(p.PsColourB, 0u);
    // Out of range is clamped; a word without a number keeps its component.
    ps_setrgbcolor(p, "2.5 x -1 setrgbcolor");
    EXPECT_EQ(p.PsColourR, 0xFF000000u);
    EXPECT_EQ(p.PsColourG, 0x7F800000u);
    EXPECT_EQ(p.PsColourB, 0u);
}

TEST_F(WordPostScript, MovetoWithoutNumbersKeepsThePosition)
{
    start_ps_import(p);
    ps_moveto(p, "72.00 755.12 moveto");
    EXPECT_EQ(p.PsMoveX, 72);
    EXPECT_EQ(p.PsMoveY, 755);
    p.ImportPage = 0;
    ps_moveto(p, "x y moveto");
    EXPECT_EQ(p.PsMoveX, 72);
    EXPECT_EQ(p.PsMoveY, 755);
    EXPECT_EQ(p.ImportPage, 1);
}

TEST_F(WordPostScript, RelativeMovesMoveFromTheCurrentPointAndKeepTheLine)
{
    // antiword raises and lowers superscripts and subscripts with relative moves.
    parse_ps_stream(p, lines_of("12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "72.00 755.12 moveto\n"
                                "(Energy: E = mc) show\n"
                                "8.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "0 3.00 rmoveto\n"
                                "(2) show\n"
                                "0 -3.00 rmoveto\n"
                                "12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n"
                                "( and water: H) show\n"
                                "0 -2.00 rmoveto\n"
                                "(2) show\n"
                                "0 2.00 rmoveto\n"
                                "(O.) show\n"
                                "72.00 740.24 moveto\n"
                                "0 3.00 rmoveto\n"
                                "(1) show\n"
                                "0 -3.00 rmoveto\n"
                                "( A note.) show\n"));
    ASSERT_EQ(p.ObjectCount, 7);
    EXPECT_EQ(text(1), "Energy: E = mc");
    EXPECT_FLOAT_EQ(p.ObjectTable[1].x, 72.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[1].y, 87.0f);
    // The raised and lowered pieces stand in their line, each after the one before it.
    const char* const pieces[] = {"2", " and water: H", "2", "O."};
    for (int i = 2; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(i), pieces[i - 2]);
        EXPECT_GT(p.ObjectTable[i].x, p.ObjectTable[i - 1].x);
        EXPECT_NEAR(p.ObjectTable[i].y, 87.0f, 3.0f);
    }
    EXPECT_FLOAT_EQ(p.ObjectTable[3].y, 87.0f);
    // A line that begins raised: its block starts at the raised point.
    EXPECT_EQ(text(6), "1");
    EXPECT_EQ(text(7), " A note.");
    EXPECT_FLOAT_EQ(p.ObjectTable[6].x, 72.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[6].y, 842.0f - 743.0f);
    EXPECT_EQ(p.PsMoveY, 740);
}

TEST_F(WordPostScript, PositionsAreBoundToThePage)
{
    const struct {
        const char* line;
        int x;
        int y;
    } cases[] = {
        {"0 -2147483648 moveto", 0, 0},
        {"2147483647 2147483647 moveto", 595, 842},
        {"-2147483648 99999999999 moveto", 0, 842},
        {"1e308 -1e308 rmoveto", 595, 0},
        {"100.9 -50 moveto", 100, 0},
        {"-10 20 rmoveto", 90, 20},
        // Numbers beyond any number leave the position as it was.
        {"1e400 5 moveto", 90, 20},
    };
    start_ps_import(p);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        parse_ps_line(p, c.line);
        EXPECT_EQ(p.PsMoveX, c.x);
        EXPECT_EQ(p.PsMoveY, c.y);
    }

    // A stream of such positions gives blocks on the page, their offsets from the anchor no
    // larger than the page.
    std::ifstream in(std::string(TIVARO_IO_FIXTURES) + "/antiword_huge_moves.ps");
    parse_ps_stream(p, read_ps_stream(in).page_lines);
    ASSERT_EQ(p.ObjectCount, 4);
    for (int i = 1; i <= p.ObjectCount; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& block = p.ObjectTable[i];
        EXPECT_GE(block.x, 0.0f);
        EXPECT_LE(block.x, 595.0f);
        EXPECT_GE(block.y, 0.0f);
        EXPECT_LE(block.y, 842.0f);
        EXPECT_LE(std::fabs(block.extent_x), 595.0f);
        EXPECT_LE(std::fabs(block.extent_y), 842.0f);
    }
    EXPECT_FLOAT_EQ(p.ObjectTable[1].y, 842.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[2].extent_y, -842.0f);

    // Whatever the stream state holds, a block is made from positions on the page.
    p.PsMoveX = std::numeric_limits<int>::min();
    p.PsMoveY = std::numeric_limits<int>::min();
    p.PsBlockX = std::numeric_limits<int>::max();
    p.PsBlockY = std::numeric_limits<int>::max();
    p.ImportMode = 0;
    p.ImportObjectIndex = 1;
    ps_text_to_object(p, "(x) show");
    EXPECT_FLOAT_EQ(p.ObjectTable[1].x, 0.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[1].y, 842.0f);
    p.ImportMode = 1;
    ps_text_to_object(p, "(x) show");
    EXPECT_EQ(p.PsBlockX, 0);
    EXPECT_EQ(p.PsBlockY, 842);
}

TEST_F(WordPostScript, EscapesDecodeToWindows1252)
{
    const struct {
        const char* escaped;
        const char* decoded;
    } cases[] = {
        {R"(a\\b)", "a\\b"},
        {R"(\(x\))", "(x)"},
        {R"(Gr\374\337e K\366ln \304\326\334\344)", "Gr\xFC\xDF"
                                                    "e K\xF6ln \xC4\xD6\xDC\xE4"},
        {R"(caf\351 na\357ve)", "caf\xE9 na\xEFve"},
        // antiword's typographic characters: the document's own quotes, dashes and signs.
        {R"(\226Deutsch\224 \224English\225 \220it\221s\222\223)", "\x84"
                                                                   "Deutsch\x93 \x93"
                                                                   "English\x94 \x91it\x92s\x8B\x9B"},
        {R"(a \227 b \230 c \231 d)", "a \x96 b \x97 c - d"},
        {R"(wait\214 TM\215 \216 \217 \232\233 \234\235)", "wait\x85 TM\x99 \x89 \x95 \x8C\x9C \x86\x87"},
        // Ligatures Windows-1252 lacks become their letters.
        {R"(\236nd \237y)", "find fly"},
        // Escapes with no character of their own stay as they stand.
        {R"(\012 and \q)", "\\012 and \\q"},
        {R"(end\)", "end\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(decode_ps_string(c.escaped), c.decoded);
    }
}

TEST_F(WordPostScript, EscapeMatchersLookAtOnePosition)
{
    EXPECT_EQ(match_octal_escape(R"(x\374)", 1, "374"), 1);
    EXPECT_EQ(match_octal_escape(R"(x\374)", 0, "374"), 0);
    EXPECT_EQ(match_octal_escape(R"(\37)", 0, "374"), 0);
    EXPECT_EQ(match_char_escape(R"(\()", 0, '('), 1);
    EXPECT_EQ(match_char_escape(R"(\)", 0, '('), 0);
}

TEST_F(WordPostScript, StringEndsAtTheFirstUnescapedParenthesis)
{
    parse_ps_stream(p, lines_of("72 770 moveto\n"
                                R"((ends in a backslash\\) show)"
                                "\n"
                                "72 760 moveto\n"
                                R"((a \) inside) show)"
                                "\n"));
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(text(1), "ends in a backslash\\");
    EXPECT_EQ(text(2), "a ) inside");
}

TEST_F(WordPostScript, CapitalLAfterTheStringUnderlines)
{
    parse_ps_stream(p, lines_of("72 770 moveto\n(underlined) 0.48 -1.44 LineShow\n"
                                "72 750 moveto\n(Look) show\n"));
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(p.ObjectTable[1].underline, 1);
    EXPECT_EQ(p.ObjectTable[2].underline, 0);
}

TEST_F(WordPostScript, ContinuationRunsKeepTheirFacesAndStandAfterTheRunBefore)
{
    parse_ps_stream(p, lines_of("12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt\n"
                                "72.00 755.12 moveto\n"
                                "(Hello ) show\n"
                                "12.0 /Helvetica-Bold /Helvetica-Bold-ISO-8859-x ChgFnt\n"
                                "(bold) show\n"
                                "12.0 /Helvetica /Helvetica-ISO-8859-x ChgFnt\n"
                                "( words.) show\n"
                                "72.00 740.00 moveto\n"
                                "(Next line) show\n"));
    ASSERT_EQ(p.ObjectCount, 4);
    EXPECT_EQ(text(1), "Hello ");
    EXPECT_EQ(p.ObjectTable[1].font_weight, 0);
    EXPECT_FLOAT_EQ(p.ObjectTable[1].width, 6.0f / 1.8f);
    EXPECT_EQ(text(2), "bold");
    EXPECT_EQ(p.ObjectTable[2].font_weight, 1);
    EXPECT_FLOAT_EQ(p.ObjectTable[2].width, 4.0f / 1.8f);
    EXPECT_EQ(text(3), " words.");
    EXPECT_EQ(p.ObjectTable[3].font_weight, 0);
    // Each run stands where the one before it ends as the page draws it (in Arial, whose
    // widths are Helvetica's: 12 points x 0.278 for a blank, 0.556 for most lower-case letters).
    EXPECT_NEAR(p.ObjectTable[2].x, 72.0f + 12.0f * (0.722f + 0.556f + 0.222f + 0.222f + 0.556f + 0.278f), 0.5f);
    EXPECT_NEAR(p.ObjectTable[3].x, p.ObjectTable[2].x + 12.0f * (0.611f + 0.611f + 0.278f + 0.611f), 0.5f);
    EXPECT_FLOAT_EQ(p.ObjectTable[3].y, p.ObjectTable[1].y);
    EXPECT_EQ(text(4), "Next line");
}

TEST_F(WordPostScript, StringBeforeAnyMovetoKeepsItsOwnText)
{
    set_text(doc.ObjectTable[0].text_content, "document record");
    parse_ps_stream(p, lines_of("(Orphan) show\n(more) show\n"));
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(text(0), "document record");
    EXPECT_EQ(text(1), "Orphan");
    EXPECT_EQ(text(2), "more");
    // With no moveto yet the block stands at the top left of the page.
    EXPECT_FLOAT_EQ(p.ObjectTable[1].x, 0.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[1].y, 0.0f);
}

TEST_F(WordPostScript, EachImportStartsFromTheSameFontColourAndPosition)
{
    parse_ps_stream(p, lines_of("30.0 /Courier-BoldOblique /Courier-BoldOblique-ISO-8859-x ChgFnt\n"
                                "1 0 0 setrgbcolor\n300 300 moveto\n(First import) show\n"));
    parse_ps_stream(p, lines_of("(Second import) show\n"));
    ASSERT_EQ(p.ObjectCount, 1);
    const ObjectRecord& block = p.ObjectTable[1];
    EXPECT_EQ(text_of(block.font_name), PsDefaultFontFamily);
    EXPECT_EQ(block.font_size, PsDefaultFontSize);
    EXPECT_EQ(block.font_weight, 0);
    EXPECT_EQ(block.font_slant, 0);
    EXPECT_EQ(block.text_rgb, (Rgb{0u, 0u, 0u}));
    EXPECT_FLOAT_EQ(block.x, 0.0f);
    EXPECT_FLOAT_EQ(block.y, 0.0f);
    EXPECT_EQ(text_of(block.type_word), "1+kasten");
}

TEST_F(WordPostScript, LongDocumentsStopAtTheTableAndFieldLimits)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 1100; ++i) {
        lines.push_back("72 " + std::to_string(800 - i % 50) + " moveto");
        lines.push_back("(Line " + std::to_string(i) + ") show");
        if (i % 50 == 49) {
            lines.push_back("showpage");
        }
    }
    const int dropped = parse_ps_stream(p, lines);
    EXPECT_EQ(dropped, 101);
    EXPECT_EQ(p.ObjectCount, MaxObjects);
    EXPECT_EQ(text(MaxObjects), "Line 998");
    EXPECT_EQ(p.DocPageCount, 23);

    // A string longer than a text field is cut at the field.
    const std::string long_text(12000, 'x');
    parse_ps_stream(p, {"72 770 moveto", "(" + long_text + ") show", "(" + std::string(50, 'b') + ") show"});
    ASSERT_EQ(p.ObjectCount, 2);
    EXPECT_EQ(text(1).size(), TextContentSize - 1);
    EXPECT_EQ(text(2), std::string(50, 'b'));
}

TEST(WordPostScriptStream, CountsLinesToEofAndKeepsThePageStream)
{
    std::istringstream in("%!PS-Adobe-2.0\n%%Pages: (atend)\n%%EndProlog\n%%Page: 1 1\n"
                          "72 770 moveto\r\n(Hi) show\nshowpage\n%%EOF\n(after) show\n");
    const PsStream stream = read_ps_stream(in);
    EXPECT_EQ(stream.line_count, 8);
    EXPECT_TRUE(stream.has_pages);
    EXPECT_EQ(stream.page_lines, (std::vector<std::string>{"72 770 moveto", "(Hi) show", "showpage", "%%EOF"}));

    std::istringstream no_pages("%!PS-Adobe-2.0\n(a) show\n");
    const PsStream empty = read_ps_stream(no_pages);
    EXPECT_EQ(empty.line_count, 2);
    EXPECT_FALSE(empty.has_pages);
    EXPECT_TRUE(empty.page_lines.empty());
}

}  // namespace
}  // namespace tivaro
