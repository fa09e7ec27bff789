// Paragraphs that antiword broke with Courier's widths but the import draws in another face,
// joined and broken anew at the text column with that face's metrics; on handwritten streams
// in antiword's form, with the unbroken text antiword's text output gives for them.

#include "io/word_rewrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_field.h"
#include "io/line_wrap.h"
#include "tests/support/lines_of.h"

namespace tivaro {
namespace {

// antiword's text column on A4: 72 points in, 473.6 points wide.
constexpr double ColumnLeft = 72.0;
constexpr double ColumnRight = 72.0 + 473.6;
constexpr double Pitch = 14.88;

const std::string Planted = "12.0 /Courier /Courier-ISO-8859-x ChgFnt\n";
const std::string TimesChange = "12.0 /Times-Roman /Times-Roman-ISO-8859-x ChgFnt\n";

const std::string Sentence =
    "A paragraph of a letter set in one face from its first word to its last, long enough to take "
    "four lines in the fixed-width face that the converter breaks it with, and fewer in its own face "
    "once it is set anew.";

using test::lines_of;

// The text broken as antiword breaks it in 12-point Courier: at the last blank before the line
// would reach the room.
std::vector<std::string> courier_break(const std::string& text, double first_room, double room)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && static_cast<double>(longer.size()) * 7.2 >= (lines.empty() ? first_room : room)) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.push_back(line);
    return lines;
}

// A stream line that starts a line of text at (x, y) with its string.
std::string line_at(double x, double y, const std::string& text)
{
    char move[64];
    std::snprintf(move, sizeof move, "%.2f %.2f moveto\n", x, y);
    return move + ("(" + text + ") show\n");
}

class WordRewrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.PageWidth = 595.0;
        p.PageHeight = 842.0;
        p.unit = "cm";
        // The import mapped Times New Roman's regular face to Courier.
        p.courier.mapped_face = "Times-Roman";
    }

    // Reads the stream and sets its Courier lines anew with the unbroken text.
    void read(const std::string& stream, const std::string& unbroken)
    {
        parse_ps_stream(p, lines_of(stream));
        before = p.ObjectCount;
        rewrap_foreign_lines(p, unbroken);
    }

    std::string text(int index) const { return std::string(text_of(p.ObjectTable[index].text_content)); }

    // The texts of the reading's blocks, in table order.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (int i = 1; i <= p.ObjectCount; ++i) {
            all.push_back(text(i));
        }
        return all;
    }

    // The block's line measured as the page draws it.
    static double width(const ObjectRecord& block)
    {
        LineMeasure measure(block, LineMeasure::Metrics::Unhinted);
        return measure.width(text_of(block.text_content));
    }

    PsReader p;
    int before = 0;
};

// The lines of a paragraph set in the planted face fill the column as the face's own metrics
// let them: each line but the last takes every word that fits and no more, and the paragraph
// takes fewer lines at antiword's places.
TEST_F(WordRewrap, APlantedParagraphFillsTheColumn)
{
    const std::vector<std::string> broken = courier_break(Sentence, 473.6, 473.6);
    ASSERT_EQ(broken.size(), 4u);
    std::string stream = Planted;
    for (std::size_t k = 0; k < broken.size(); ++k) {
        stream += line_at(72.0, 755.12 - Pitch * static_cast<double>(k), broken[k]);
    }
    read(stream, "\n" + Sentence + "\n");

    ASSERT_EQ(before, 4);
    ASSERT_GE(p.ObjectCount, 2);
    ASSERT_LT(p.ObjectCount, 4);
    std::string joined;
    for (int i = 1; i <= p.ObjectCount; ++i) {
        SCOPED_TRACE(text(i));
        const ObjectRecord& block = p.ObjectTable[i];
        EXPECT_EQ(text_of(block.font_name), "Times New Roman");
        EXPECT_FLOAT_EQ(block.x, 72.0f);
        EXPECT_FLOAT_EQ(block.y, static_cast<float>(842 - static_cast<int>(755.12 - Pitch * (i - 1))));
        EXPECT_FLOAT_EQ(block.width, static_cast<float>(text(i).size()) / 1.8f);
        EXPECT_LE(width(block), ColumnRight - ColumnLeft);
        if (i < p.ObjectCount) {
            // The next word would not have fitted.
            ObjectRecord longer = block;
            const std::string next_word = text(i + 1).substr(0, text(i + 1).find(' '));
            set_text(longer.text_content, text(i) + " " + next_word);
            EXPECT_GT(width(longer), ColumnRight - ColumnLeft);
        }
        joined += (i > 1 ? " " : "") + text(i);
    }
    EXPECT_EQ(joined, Sentence);
    EXPECT_EQ(text_of(p.ObjectTable[1].type_word), "1+kasten");
    EXPECT_EQ(text_of(p.ObjectTable[2].type_word), "1kasten");
}

// Lines in other faces are the document's own breaks and stay as antiword set them: a Times
// paragraph, the document's own Courier (nothing mapped), and a planted line between other faces.
TEST_F(WordRewrap, LinesInOtherFacesStayAsTheyAre)
{
    const std::vector<std::string> broken = courier_break(Sentence, 473.6, 473.6);
    std::string lines;
    for (std::size_t k = 0; k < broken.size(); ++k) {
        lines += line_at(72.0, 755.12 - Pitch * static_cast<double>(k), broken[k]);
    }
    const std::string unbroken = "\n" + Sentence + "\n";

    read(TimesChange + lines, unbroken);
    EXPECT_EQ(texts(), broken);

    p.courier.mapped_face.clear();
    read(Planted + lines, unbroken);
    EXPECT_EQ(texts(), broken);
    EXPECT_EQ(text_of(p.ObjectTable[1].font_name), "Courier New");

    // A line that mixes the planted face with another one keeps each run in its own face, the
    // second where the first ends.
    p.courier.mapped_face = "Times-Italic";
    read(TimesChange + line_at(72.0, 755.12, broken[0]) + line_at(72.0, 740.24, "With kind regards, ") + Planted +
             "(the committee) show\n",
         "\n" + broken[0] + "\nWith kind regards, the committee\n");
    EXPECT_EQ(texts(), (std::vector<std::string>{broken[0], "With kind regards, ", "the committee"}));
    EXPECT_EQ(p.ObjectTable[2].font_slant, 0);
    EXPECT_EQ(p.ObjectTable[3].font_slant, 1);
    EXPECT_NEAR(p.ObjectTable[3].x, p.ObjectTable[2].x + width(p.ObjectTable[2]), 0.01);
}

// Where the document itself ends a line (a paragraph's end, an explicit break) the line stays
// ended, even where the next word would not have fitted on it in Courier; the rest of the
// paragraph is set anew.
TEST_F(WordRewrap, LinesTheDocumentEndsStayEnded)
{
    const std::string last = "and a last line of the same paragraph that runs on, " + Sentence;
    const std::vector<std::string> broken = courier_break(last, 473.6, 473.6);
    // A paragraph's end 59 characters long: in Courier the next word ("German") would not have
    // fitted either.
    const std::string curly = "Curly double quotes and curly single quotes, it is said....";
    ASSERT_EQ(curly.size(), 59u);
    std::string stream = Planted + line_at(72.0, 755.12, curly) + line_at(72.0, 740.24, "German quotes here.") +
                         line_at(72.0, 725.36, "An address broken by hand:") +
                         line_at(72.0, 710.48, "Old Mill Road 12");
    for (std::size_t k = 0; k < broken.size(); ++k) {
        stream += line_at(72.0, 695.60 - Pitch * static_cast<double>(k), broken[k]);
    }
    read(stream, curly + "\nGerman quotes here.\nAn address broken by hand:\nOld Mill Road 12\n" + last + "\n");

    const std::vector<std::string> all = texts();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[0], curly);
    EXPECT_EQ(all[1], "German quotes here.");
    EXPECT_EQ(all[2], "An address broken by hand:");
    EXPECT_EQ(all[3], "Old Mill Road 12");
    EXPECT_TRUE(all[4].starts_with("and a last line of the same paragraph that runs on, A paragraph of a letter"))
        << all[4];
    EXPECT_LT(all.size(), 4 + broken.size());
}

// Without the unbroken text nothing tells a line antiword ended for want of room from one the
// document ends: every line stays.
TEST_F(WordRewrap, WithoutTheUnbrokenTextEveryLineStays)
{
    const std::vector<std::string> broken = courier_break(Sentence, 473.6, 473.6);
    std::string stream = Planted;
    for (std::size_t k = 0; k < broken.size(); ++k) {
        stream += line_at(72.0, 755.12 - Pitch * static_cast<double>(k), broken[k]);
    }
    read(stream, "");
    EXPECT_EQ(texts(), broken);
    // Nor does a text of another document.
    read(stream, "Quite another text\nof two lines.\n");
    EXPECT_EQ(texts(), broken);
}

// A paragraph keeps its indents: its first line starts where antiword started it, its later lines
// where antiword started its second; each line keeps to the room from there to the column's edge.
// A centred line is centred in the column by the face's own width, a right-aligned one ends at the
// column's edge.
TEST_F(WordRewrap, ParagraphsKeepTheirIndentsAndAlignment)
{
    const struct {
        const char* name;
        double first_x;
        double x;
        bool centred;
        bool right;
    } cases[] = {
        {"first line indented", 108.0, 72.0, false, false},
        {"hanging", 72.0, 108.0, false, false},
        {"indented on the left", 128.8, 128.8, false, false},
        {"centred", 0.0, 0.0, true, false},
        {"right-aligned", 0.0, 0.0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> broken;
        std::string stream = Planted;
        if (c.centred || c.right) {
            broken = courier_break(Sentence, 473.6, 473.6);
            for (std::size_t k = 0; k < broken.size(); ++k) {
                const double w = static_cast<double>(broken[k].size()) * 7.2;
                const double x = c.centred ? ColumnLeft + (473.6 - w) / 2 : ColumnRight - w;
                stream += line_at(x, 755.12 - Pitch * static_cast<double>(k), broken[k]);
            }
        } else {
            broken = courier_break(Sentence, ColumnRight - c.first_x, ColumnRight - c.x);
            for (std::size_t k = 0; k < broken.size(); ++k) {
                stream += line_at(k == 0 ? c.first_x : c.x, 755.12 - Pitch * static_cast<double>(k), broken[k]);
            }
        }
        read(stream, "\n" + Sentence + "\n");
        ASSERT_LT(p.ObjectCount, static_cast<int>(broken.size()));
        for (int i = 1; i <= p.ObjectCount; ++i) {
            SCOPED_TRACE(text(i));
            const ObjectRecord& block = p.ObjectTable[i];
            const double w = width(block);
            if (c.centred) {
                EXPECT_NEAR(block.x + w / 2, (ColumnLeft + ColumnRight) / 2, 0.01);
            } else if (c.right) {
                EXPECT_NEAR(block.x + w, ColumnRight, 0.01);
            } else {
                // Blocks stand at whole points, as every block of the stream does.
                EXPECT_FLOAT_EQ(block.x, static_cast<float>(static_cast<int>(i == 1 ? c.first_x : c.x)));
                EXPECT_LE(block.x + w, ColumnRight);
            }
            // The page's blocks keep their offsets from the page's anchor, also when it moved.
            EXPECT_FLOAT_EQ(block.extent_x, i == 1 ? 0.0f : block.x - static_cast<int>(p.ObjectTable[1].x));
        }
    }
}

// A line antiword justified has its blanks widened; set anew, the paragraph's words stand one
// blank apart. A line broken after a hyphen joins the next without a blank.
TEST_F(WordRewrap, JustifiedBlanksAndHyphenBreaksJoinAsTheDocumentHasThem)
{
    const std::string first = "A  justified  line  of  the  paragraph  whose  blanks  the  well-";
    ASSERT_GT(static_cast<double>(first.size()) * 7.2, 473.6 - 7.2);
    read(Planted + line_at(72.0, 755.12, first) + line_at(72.0, 740.24, "known converter widened."),
         "A justified line of the paragraph whose blanks the well-known converter widened.\n");
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "A justified line of the paragraph whose blanks the well-known converter widened."}));
}

// A face wider than the one antiword measured with needs more lines than antiword made: the
// paragraph takes them, no line runs past the column, and what follows moves down.
TEST_F(WordRewrap, AParagraphThatNeedsMoreLinesTakesThem)
{
    p.courier.mapped_face = "Helvetica-Bold";
    const std::string wide = "WWWWWWW MMMMMMM WWWWWWW MMMMMMM WWWWWWW MMMMMMM WWWWWWW MMMMMMM WWW";
    read(Planted + line_at(72.0, 755.12, wide) + line_at(72.0, 740.24, "The next paragraph."),
         wide + "\nThe next paragraph.\n");
    ASSERT_EQ(p.ObjectCount, 3);
    EXPECT_EQ(text(1) + " " + text(3), wide);
    EXPECT_EQ(text(2), "The next paragraph.");
    for (int i = 1; i <= p.ObjectCount; ++i) {
        EXPECT_LE(p.ObjectTable[i].x + width(p.ObjectTable[i]), ColumnRight + 0.01) << i;
    }
    EXPECT_GT(p.ObjectTable[3].y, p.ObjectTable[1].y);
    EXPECT_GT(p.ObjectTable[2].y, p.ObjectTable[3].y);
}

// The blocks no longer needed leave the reading: the later ones move up in the table, and what
// follows the paragraph on its page moves up on the page into the room its dropped lines leave;
// each page keeps its anchor and every block its offset from it, the table's cells their body
// face, and the records after the last block are given back cleared.
TEST_F(WordRewrap, BlocksNoLongerNeededLeaveTheReading)
{
    const std::vector<std::string> broken = courier_break(Sentence, 473.6, 473.6);
    std::string page;
    for (std::size_t k = 0; k < broken.size(); ++k) {
        page += line_at(72.0, 740.24 - Pitch * static_cast<double>(k), broken[k]);
    }
    const std::string stream = Planted + line_at(72.0, 755.12, "Heading of the page") + page +
                               "10.0 /Courier /Courier-ISO-8859-x ChgFnt\n" +
                               line_at(72.0, 650.0, "|Cell one  |Cell two  |") + TimesChange +
                               line_at(72.0, 630.0, "Closing words in Times.") + "showpage\n" + Planted + page;
    const std::string unbroken =
        "Heading of the page\n" + Sentence + "\n|Cell one |Cell two |\nClosing words in Times.\n" + Sentence + "\n";
    read(stream, unbroken);

    // Page 1: the heading, the paragraph set anew, the row's two cells, the Times line; page 2:
    // the paragraph set anew.
    const std::vector<std::string> all = texts();
    const auto cell = std::find(all.begin(), all.end(), "Cell one");
    ASSERT_NE(cell, all.end());
    const int lines = static_cast<int>(cell - all.begin()) - 1;
    ASSERT_LT(lines, static_cast<int>(broken.size()));
    ASSERT_EQ(p.ObjectCount, before - 2 * (static_cast<int>(broken.size()) - lines));
    const int second_page = lines + 5;
    EXPECT_EQ(all[0], "Heading of the page");
    EXPECT_EQ(all[lines + 2], "Cell two");
    EXPECT_EQ(all[lines + 3], "Closing words in Times.");
    EXPECT_EQ(text_of(p.ObjectTable[lines + 2].font_name), "Times New Roman");
    EXPECT_EQ(text_of(p.ObjectTable[1].type_word), "1+kasten");
    EXPECT_EQ(text_of(p.ObjectTable[second_page - 1].type_word), "1kasten");
    EXPECT_EQ(text_of(p.ObjectTable[second_page].type_word), "2+kasten");
    EXPECT_EQ(text(second_page), text(2));
    EXPECT_EQ(p.ObjectCount, second_page + lines - 1);
    EXPECT_EQ(text_of(p.ObjectTable[p.ObjectCount].type_word), "2kasten");
    EXPECT_EQ(p.ObjectTable[second_page].page, 2);
    // The paragraph's kept lines stand where antiword set them; the row and the Times line move up
    // by the lines dropped, and stand as far below the paragraph as they stood.
    const auto page_y = [](double y) { return static_cast<float>(842 - static_cast<int>(y)); };
    const auto paragraph_y = [&](std::size_t k) { return page_y(740.24 - Pitch * static_cast<double>(k)); };
    const float room = paragraph_y(broken.size() - 1) - paragraph_y(static_cast<std::size_t>(lines) - 1);
    ASSERT_GT(room, 0.0f);
    for (int k = 0; k < lines; ++k) {
        EXPECT_FLOAT_EQ(p.ObjectTable[k + 2].y, paragraph_y(static_cast<std::size_t>(k)));
        EXPECT_FLOAT_EQ(p.ObjectTable[second_page + k].y, paragraph_y(static_cast<std::size_t>(k)));
    }
    EXPECT_FLOAT_EQ(p.ObjectTable[1].y, page_y(755.12));
    EXPECT_FLOAT_EQ(p.ObjectTable[lines + 2].y, page_y(650.0) - room);
    EXPECT_FLOAT_EQ(p.ObjectTable[lines + 3].y, page_y(650.0) - room);
    EXPECT_FLOAT_EQ(p.ObjectTable[lines + 4].y, page_y(630.0) - room);
    for (int i = 1; i <= p.ObjectCount; ++i) {
        SCOPED_TRACE(i);
        const ObjectRecord& block = p.ObjectTable[i];
        const ObjectRecord& anchor = p.ObjectTable[i < second_page ? 1 : second_page];
        EXPECT_FLOAT_EQ(block.extent_y, block.y - static_cast<int>(anchor.y));
        EXPECT_NE(text(i), "");
    }
    for (int i = p.ObjectCount + 1; i <= before; ++i) {
        EXPECT_EQ(text_of(p.ObjectTable[i].type_word), "") << i;
    }
    EXPECT_EQ(p.ImportObjectIndex, p.ObjectCount + 1);
}

TEST(WordTextColumn, IsAntiwordsColumnOnThePaper)
{
    const struct {
        double paper;
        double width;
    } cases[] = {
        {595.0, 473.6},  // A4: 74 characters of 6.4 points
        {612.0, 492.8},  // Letter
        {100.0, 0.0},    // no room at all
    };
    for (const auto& c : cases) {
        const PsTextColumn column = ps_text_column(c.paper);
        EXPECT_DOUBLE_EQ(column.left, 72.0) << c.paper;
        EXPECT_NEAR(column.width, c.width, 1e-9) << c.paper;
    }
}

}  // namespace
}  // namespace tivaro
