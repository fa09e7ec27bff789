/*
 * Tests splitting text into lines and preparing a line for drawing, all in one shared
 * TextWorkArea. text_line_count and text_line_at split on "\n" and cut each line to TextLineMax.
 * prepare_text_line converts a line to UTF-8 with list bullets, a quote style and tab stops, and
 * leaves it in the area for text_line to return. split_text_block copies a text into TextWork,
 * splits it into TextLines and measures it. Since the area outlives each test, several tests check
 * that no earlier result remains in it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/charset.h"
#include "core/text_lines.h"

namespace tivaro {
namespace {

// The text work area these tests prepare and split their lines in, and the calls that use it.
TextWorkArea Area;
// References into the shared area, so the tests can read its buffers directly.
auto& TextWork = Area.TextWork;
auto& TextLines = Area.TextLines;

// Each wrapper passes the shared area on, so the test bodies can call the functions without naming
// it.
void prepare_text_line(std::string_view line, int quote_style, int bullet_style, int plain)
{
    tivaro::prepare_text_line(Area, line, quote_style, bullet_style, plain);
}

std::string_view text_line()
{
    return tivaro::text_line(Area);
}

TextBlockMeasures split_text_block(std::string_view text)
{
    return tivaro::split_text_block(Area, text);
}

TEST(TextLines, CountAndCut)
{
    // Empty text is one empty line, a final "\n" starts one more empty line, and an index outside
    // the lines, below 0 included, gives an empty view.
    EXPECT_EQ(text_line_count(""), 1);
    EXPECT_EQ(text_line_at("", 0), "");
    EXPECT_EQ(text_line_count("a\n"), 2);
    EXPECT_EQ(text_line_at("a\n", 0), "a");
    EXPECT_EQ(text_line_at("a\n", 1), "");
    EXPECT_EQ(text_line_at("one\ntwo", 1), "two");
    EXPECT_EQ(text_line_at("one\ntwo", 5), "");
    EXPECT_EQ(text_line_at("one\ntwo", -1), "");
}

TEST(TextLines, CarriageReturnStaysPartOfItsLine)
{
    // Only "\n" splits, so "\r" stays at the end of each line and the text after the last "\n" is
    // a third, empty line.
    const std::string text = "first\r\nsecond\r\n";
    EXPECT_EQ(text_line_count(text), 3);
    EXPECT_EQ(text_line_at(text, 0), "first\r");
    EXPECT_EQ(text_line_at(text, 1), "second\r");
}

TEST(TextLines, LongLineIsCutToTheLineLimit)
{
    const std::string text(9999, 'x');
    EXPECT_EQ(text_line_count(text), 1);
    // 9999 characters with no "\n" are still one line, whose view is cut to TextLineMax.
    EXPECT_EQ(text_line_at(text, 0).size(), TextLineMax);
}

struct PrepareCase {
    const char* name;
    const char* line;
    int quote_style;
    int bullet_style;
    int plain;
    const char* expected;
};

class PrepareTextLine : public testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareTextLine, LeavesTheDrawableLine)
{
    const PrepareCase& c = GetParam();
    prepare_text_line(c.line, c.quote_style, c.bullet_style, c.plain);
    EXPECT_EQ(text_line(), std::string_view(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareTextLine,
    testing::Values(PrepareCase{"NumberedLineGetsBulletAndKeepsItsSpace", "1. word", 0, 0, 0, "\xE2\x97\x8F  word"},
                    PrepareCase{"SingleDigitBecomesBullet", "7", 0, 0, 0, "\xE2\x97\x8F "},
                    // the font has no glyph for a tab: spaces up to the next stop of every eighth character
                    PrepareCase{"TabsReachTheNextStop", "Name:\tAnna\t\tx\xE4\t!", 0, 4, 0,
                                "Name:   Anna            x\xC3\xA4      !"},
                    PrepareCase{"SecondDigitStays", "12 apples", 0, 0, 0, "\xE2\x97\x8F 2 apples"},
                    PrepareCase{"DigitInSecondPlaceIsNoListLine", "a1", 0, 0, 0, "a1"},
                    PrepareCase{"WhiteCircle", "3.x", 0, 1, 0, "\xE2\x97\x8B x"},
                    PrepareCase{"BlackSquare", "3.x", 0, 2, 0, "\xE2\x96\xA0 x"},
                    PrepareCase{"WhiteSquare", "3.x", 0, 3, 0, "\xE2\x96\xA1 x"},
                    PrepareCase{"NoBulletStyleKeepsTheDigit", "1. word", 0, 4, 0, "1. word"},
                    PrepareCase{"GermanQuotesWithUnpairedThird", "\"a\" \"b", 1, 4, 0,
                                "\xE2\x80\x9E"
                                "a"
                                "\xE2\x80\x9C"
                                " "
                                "\xE2\x80\x9E"
                                "b"},
                    PrepareCase{"FrenchQuotesWithoutSpaces", "\"a\"", 2, 4, 0,
                                "\xC2\xAB"
                                "a"
                                "\xC2\xBB"},
                    PrepareCase{"EnglishQuotesStayStraight", "\"a\"", 0, 4, 0, "\"a\""},
                    PrepareCase{"PlainLineIsOnlyConverted", "1. \"\xE4\"", 1, 0, 1, "1. \"\xC3\xA4\""},
                    PrepareCase{"Latin1BecomesUtf8", "\xE4", 0, 4, 0, "\xC3\xA4"},
                    PrepareCase{"Windows1252BecomesUtf8",
                                "\x93"
                                "5\x80 \x96 ok\x94",
                                0, 4, 0,
                                "\xE2\x80\x9C"
                                "5\xE2\x82\xAC \xE2\x80\x93 ok\xE2\x80\x9D"}),
    [](const testing::TestParamInfo<PrepareCase>& p) { return std::string(p.param.name); });

// The second line starts again with an opening mark, so an unpaired quote does not carry over into
// the next line.
TEST(PrepareTextLineState, EachLineOpensItsQuotesAfresh)
{
    prepare_text_line("\"a", 1, 4, 0);
    EXPECT_EQ(text_line(), "\xE2\x80\x9E"
                           "a");
    prepare_text_line("\"b", 1, 4, 0);
    EXPECT_EQ(text_line(), "\xE2\x80\x9E"
                           "b");
}

// Lines that grow in conversion are cut at a whole character, never past the buffer.
TEST(PrepareTextLineState, GrowingLineIsCutAtAWholeCharacter)
{
    struct Case {
        std::string line;
        int quote_style;
        int bullet_style;
    };
    // The second and third cases pair a bullet with a line full of quotes, each of which grows
    // into a mark of several bytes under quote styles 1 and 2.
    const Case cases[] = {
        {std::string(TextLineMax, '\xE4'), 0, 4},         // 598 bytes once converted
        {"1" + std::string(TextLineMax - 1, '"'), 1, 0},  // bullet and three-byte marks
        {"1" + std::string(TextLineMax - 1, '"'), 2, 2},
    };
    for (const Case& c : cases) {
        prepare_text_line(c.line, c.quote_style, c.bullet_style, 0);
        const std::string_view prepared = text_line();
        // The prepared line must fit TextLineSize - 1 bytes, and a cut at a whole character may
        // leave only a few of those bytes unused.
        EXPECT_LE(prepared.size(), TextLineSize - 1);
        EXPECT_GE(prepared.size(), TextLineSize - 4);
        EXPECT_TRUE(is_valid_utf8(prepared));
    }
    // With plain = 1 and two-byte letters, the longest whole fit is an even number of bytes no
    // larger than TextLineSize - 1.
    prepare_text_line(std::string(TextLineMax, '\xE4'), 0, 4, 1);
    EXPECT_TRUE(is_valid_utf8(text_line()));
    EXPECT_EQ(text_line().size(), TextLineSize - 2);  // 159 two-byte letters
}

TEST(TextBlock, MeasuresCountEveryLineAndTheLongest)
{
    // "ab\nabcd\n" gives three lines, the last one empty; TextLines gets the lines and TextWork
    // keeps the text as given.
    const TextBlockMeasures m = split_text_block("ab\nabcd\n");
    EXPECT_EQ(m.line_count, 3);
    EXPECT_EQ(m.longest_line, 4u);
    EXPECT_STREQ(TextLines[1], "abcd");
    EXPECT_STREQ(TextWork, "ab\nabcd\n");
}

TEST(TextBlock, NoStaleLinesFromAnEarlierCell)
{
    std::string many;
    for (int i = 0; i < 150; ++i) {
        many += std::string(i == 140 ? 50 : 1, 'x') + "\n";
    }
    const TextBlockMeasures first = split_text_block(many);
    EXPECT_EQ(first.line_count, 151);
    EXPECT_EQ(first.longest_line, 50u);
    const TextBlockMeasures next = split_text_block("abc");
    EXPECT_EQ(next.line_count, 1);
    EXPECT_EQ(next.longest_line, 3u);
    EXPECT_STREQ(TextLines[140], "");
}

TEST(TextBlock, MoreLinesThanBuffersAndOverlongLines)
{
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "line\n";
    }
    // 400 "line" lines and one 1000-character line make 401 lines; only TextLinesCount buffers are
    // filled, yet line_count still counts them all, and the longest line counts only up to
    // TextLineMax.
    text += std::string(1000, 'y');
    const TextBlockMeasures m = split_text_block(text);
    EXPECT_EQ(m.line_count, 401);
    EXPECT_EQ(m.longest_line, TextLineMax);
    EXPECT_STREQ(TextLines[TextLinesCount - 1], "line");

    const TextBlockMeasures wide = split_text_block(std::string(9999, 'w'));
    EXPECT_EQ(wide.line_count, 1);
    EXPECT_EQ(wide.longest_line, TextLineMax);
    EXPECT_EQ(std::string_view(TextLines[0]).size(), TextLineMax);
}

}  // namespace
}  // namespace tivaro
