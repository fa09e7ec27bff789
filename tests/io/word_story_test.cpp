// The text of Word documents with the look, lists and page starts their own tables give it: read
// from documents LibreOffice wrote, whose PDF shows the same, and from files broken on purpose.

#include "io/word_story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/word_font_names.h"
#include "tests/io/io_fixtures.h"

namespace tivaro {
namespace {

using test::IoFixtures;

// Reads a fixture from the IoFixtures directory and keeps only its story; the files read by
// OlderAndBrokenFilesGiveNoStory show that an unreadable file yields an empty story here.
WordStory story_of(const std::string& name)
{
    return read_word_file(IoFixtures + "/" + name).story;
}

// The position of the first occurrence of an ASCII text in the story.
std::uint32_t find(const WordStory& story, const std::string& text)
{
    // Each byte becomes one UTF-16 unit, so the search matches only for ASCII text.
    const std::u16string wanted(text.begin(), text.end());
    const std::size_t at = story.text.find(wanted);
    // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
    // returns a value; a miss is recorded as a failure and the test goes on with npos narrowed to
    // 32 bits.
    EXPECT_NE(at, std::u16string::npos) << text;
    return static_cast<std::uint32_t>(at);
}

std::string label_at(const WordStory& story, const std::string& text)
{
    const WordParagraph* paragraph = story.paragraph_at(find(story, text));
    // "(none)" is kept apart from the empty label, which the cases below expect for plain
    // paragraphs that do have a paragraph record.
    return paragraph == nullptr ? "(none)" : paragraph->label;
}

// The numbered list counts on across items (the fourth step reads "4."), the lettered list uses
// "a)" to "c)", and the dash items carry an en dash; only the dash items are flagged as bullets.
TEST(WordStory, ListItemsKeepTheirNumbersLettersAndDashes)
{
    const WordStory story = story_of("word_numbered.doc");
    ASSERT_FALSE(story.empty());
    const struct {
        const char* text;
        const char* label;
    } cases[] = {
        {"Wash the apples", "1."}, {"Let the jam cool", "4."},   {"Apple pie", "a)"},   {"Plum cake", "c)"},
        {"Sugar", "\u2013"},       {"Jars with lids", "\u2013"}, {"What to bring", ""}, {"That is all", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(label_at(story, c.text), c.label) << c.text;
    }
    EXPECT_TRUE(story.paragraph_at(find(story, "Sugar"))->bullet);
    EXPECT_FALSE(story.paragraph_at(find(story, "Apple pie"))->bullet);
}

// A bullet drawn from the Symbol font comes out as the Unicode round bullet U+2022.
TEST(WordStory, BulletsOfTheSymbolFontBecomeRoundBullets)
{
    const WordStory story = story_of("word_bullets.doc");
    EXPECT_EQ(label_at(story, "Plums for the jam"), "\u2022");
}

// Bold set on table cells shows in the story's look at their text, while the other cells and the
// text after the table stay regular.
TEST(WordStory, TableCellsKeepTheirBold)
{
    const WordStory story = story_of("word_bold_cells.doc");
    const struct {
        const char* text;
        bool bold;
    } cases[] = {{"Item", true},  {"Price", true},  {"Apples", true},     {"Plums", true},
                 {"Bern", false}, {"12.50", false}, {"Prices are", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(story.look_at(find(story, c.text)).bold, c.bold) << c.text;
    }
}

// The heading's look comes from its style: bold, more half-points than the body, and a non-zero
// colour, with a font index that names a non-empty entry in story.fonts.
TEST(WordStory, HeadingsTakeTheLookOfTheirStyle)
{
    const WordStory story = story_of("word_heading_style.doc");
    const WordLook heading = story.look_at(find(story, "Annual report"));
    const WordLook body = story.look_at(find(story, "The quick"));
    EXPECT_TRUE(heading.bold);
    EXPECT_GT(heading.half_points, body.half_points);
    ASSERT_TRUE(heading.colour.has_value());
    EXPECT_NE(*heading.colour, 0u);
    EXPECT_FALSE(body.bold);
    // The body counts as uncoloured either with no colour at all or with colour 0.
    EXPECT_FALSE(body.colour.has_value() && *body.colour != 0u);
    ASSERT_GE(heading.font, 0);
    EXPECT_FALSE(story.fonts.at(static_cast<std::size_t>(heading.font)).empty());
}

// Each run inside one paragraph keeps its own look, so bold, red italic and underlined words
// differ from the plain "Hello" before them.
TEST(WordStory, RunsOfAParagraphKeepTheirOwnLook)
{
    const WordStory story = story_of("word_fonts.doc");
    EXPECT_TRUE(story.look_at(find(story, "bold")).bold);
    const WordLook red = story.look_at(find(story, "red italic"));
    EXPECT_TRUE(red.italic);
    EXPECT_EQ(red.colour.value_or(0), 0xFF0000u);
    EXPECT_TRUE(story.look_at(find(story, "underlined")).underline);
    EXPECT_FALSE(story.look_at(find(story, "Hello")).bold);
}

// page_starts_between(a, b) tells whether a page starts between two positions: the continuous
// section adds none, the new-page section and the page break add one each, and a file with neither
// has an empty list.
TEST(WordStory, PagesStartOnlyWhereTheDocumentStartsThem)
{
    // A continuous section of two columns, a section on a new page and a page break.
    const WordStory story = story_of("word_sections.doc");
    const std::uint32_t columns = find(story, "Column text 1");
    const std::uint32_t second = find(story, "Second page");
    const std::uint32_t third = find(story, "Third page");
    EXPECT_FALSE(story.page_starts_between(0, columns));
    EXPECT_TRUE(story.page_starts_between(columns, second));
    EXPECT_TRUE(story.page_starts_between(second, third));
    EXPECT_EQ(story.page_starts.size(), 2u);
    EXPECT_TRUE(story_of("word_bold_cells.doc").page_starts.empty());
}

// Runs tile the text from 0 with no gap or overlap, each starting where the last ended, and the
// last paragraph ends at the text's end.
TEST(WordStory, RunsCoverTheTextAndParagraphsEndAtTheirMarks)
{
    for (const char* name : {"word_numbered.doc", "word_fonts.doc", "word_table.doc", "word_sections.doc"}) {
        const WordStory story = story_of(name);
        ASSERT_FALSE(story.empty()) << name;
        std::uint32_t covered = 0;
        for (const WordRun& run : story.runs) {
            EXPECT_EQ(run.begin, covered) << name;
            covered = run.end;
        }
        EXPECT_EQ(covered, story.text.size()) << name;
        EXPECT_EQ(story.paragraphs.back().end, story.text.size()) << name;
    }
}

// Word 6 files, corrupt files, files whose chains loop, a workbook and an encrypted file all give
// an empty story.
TEST(WordStory, OlderAndBrokenFilesGiveNoStory)
{
    for (const char* name : {"word6.doc", "broken.doc", "looping_chains.doc", "workbook.doc", "word_encrypted.doc"}) {
        EXPECT_TRUE(story_of(name).empty()) << name;
    }
}

// Every FIB entry of a real document pointed at the end of its table stream, or given a length
// beyond it, or its document stream cut anywhere: the reader stays within the streams.
TEST(WordStory, NumbersOfTheFileAreBoundByItsStreams)
{
    std::ifstream in(IoFixtures + "/word_numbered.doc", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CompoundFile compound(file);
    ASSERT_TRUE(compound.open());
    const Bytes document = *compound.stream("WordDocument");
    // Each 4-byte word from 0x4C up to 0x2F2 is overwritten in turn with every value below, one
    // changed word per read.
    for (std::size_t at = 0x4C; at < 0x2F2; at += 4) {
        for (const std::uint32_t value : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00001000u, 0u}) {
            Bytes changed = document;
            // Written little-endian: byte b takes bits 8b to 8b+7, so 0x00001000 goes in as 00 10
            // 00 00.
            for (int b = 0; b < 4; ++b) {
                changed[at + static_cast<std::size_t>(b)] = static_cast<unsigned char>(value >> (8 * b));
            }
            const WordStory story = read_word_story(compound, changed);
            for (const WordParagraph& paragraph : story.paragraphs) {
                EXPECT_LE(paragraph.end, story.text.size());
            }
        }
    }
    // Cut points advance by 97 bytes, and since 97 is 1 modulo 4 they fall at every offset within
    // a 4-byte word.
    for (std::size_t size = 0; size < document.size(); size += 97) {
        const Bytes cut(document.begin(), document.begin() + static_cast<std::ptrdiff_t>(size));
        // A story read from a stream of size bytes holds at most size characters.
        EXPECT_LE(read_word_story(compound, cut).text.size(), size);
    }
}

// word_sprms returns the sprms parsed from a grpprl; an sprm whose operand would run past the list
// ends the parse without being counted.
TEST(WordStory, SprmsEndAtTheEndOfTheirList)
{
    const struct {
        std::vector<unsigned char> grpprl;
        std::size_t count;
    } cases[] = {
        {{0x35, 0x08, 0x01}, 1},                          // bold on
        {{0x35, 0x08}, 0},                                // bold without its operand
        {{0x43, 0x4A, 0x18, 0x00, 0x35, 0x08, 0x01}, 2},  // size 12, bold
        {{0x70, 0x68, 0xFF, 0x00}, 0},                    // a colour cut short
        {{0x08, 0xD6, 0xFF, 0xFF, 0x00}, 0},              // a table definition longer than the list
        {{0x15, 0xC6, 0x05, 0x00}, 0},                    // tabs: read no further
        {{0x03, 0xC6, 0x02, 0xAA, 0xBB}, 1},              // a variable operand of its own length
    };
    for (const auto& c : cases) {
        EXPECT_EQ(word_sprms(c.grpprl.data(), c.grpprl.size()).size(), c.count);
    }
}

// The expected texts show the formats: 0 decimal, 1 upper-case roman, 2 lower-case roman, 3 and 4
// letters (28 comes out as "bb"), 22 two digits with a leading zero; 0 and negative values give
// "0", and values above 32767 are clamped to it.
TEST(WordStory, ListNumbersInTheirFormats)
{
    const struct {
        int value;
        int format;
        const char* text;
    } cases[] = {{3, 0, "3"},   {4, 1, "IV"},   {9, 2, "ix"}, {1, 3, "A"},  {28, 4, "bb"},
                 {7, 22, "07"}, {12, 22, "12"}, {0, 4, "0"},  {-5, 0, "0"}, {99999, 0, "32767"}};
    for (const auto& c : cases) {
        EXPECT_EQ(word_list_number(c.value, c.format), c.text) << c.value << " " << c.format;
    }
}

}  // namespace
}  // namespace tivaro
