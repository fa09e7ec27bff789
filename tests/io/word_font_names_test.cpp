// Reading the header and font table of Word documents made for these tests, and compound files
// that are broken or made to loop.

#include "io/word_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/sys/scratch.h"

namespace tivaro {
namespace {

const std::string Fixtures = TIVARO_IO_FIXTURES;

bool has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A compound-file header with only its signature and its sector sizes (512 and 64 bytes), and
// zero sectors after it: the sector table, its continuation list, the directory and the small
// sector table all start at sector 0, whose entries all point to sector 0.
std::string looping_chains(std::size_t size)
{
    std::string bytes(size, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    bytes[0x1E] = 9;
    bytes[0x20] = 6;
    return bytes;
}

TEST(WordFontNames, ListsTheFontsOfAWord97Document)
{
    const std::vector<std::string> names = word_font_names(Fixtures + "/word_fonts.doc");
    EXPECT_TRUE(has(names, "Times New Roman"));
    EXPECT_TRUE(has(names, "Arial"));
    EXPECT_TRUE(has(names, "Liberation Serif"));
    EXPECT_FALSE(has(names, "Courier New"));
    // Each name once.
    for (const std::string& name : names) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    EXPECT_TRUE(has(word_font_names(Fixtures + "/word_courier.doc"), "Courier New"));
}

TEST(WordFontNames, ListsTheFontsOfAWord6Document)
{
    EXPECT_EQ(word_font_names(Fixtures + "/word6.doc"), (std::vector<std::string>{"Times New Roman", "Arial"}));
}

TEST(WordFontNames, TheHeaderTellsWhatKindOfFileItIs)
{
    const struct {
        const char* name;
        WordFileKind kind;
    } cases[] = {
        {"word_fonts.doc", WordFileKind::Readable},
        {"word6.doc", WordFileKind::Readable},
        {"word_encrypted.doc", WordFileKind::Encrypted},
        {"word_before_6.doc", WordFileKind::TooOld},
        {"broken.doc", WordFileKind::Damaged},
        {"looping_chains.doc", WordFileKind::Damaged},
        {"workbook.doc", WordFileKind::NotWord},
        {"make_word_fixtures.py", WordFileKind::NotWord},
        {"missing.doc", WordFileKind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordFileInfo info = read_word_file(Fixtures + "/" + c.name);
        EXPECT_EQ(info.kind, c.kind);
        if (c.kind != WordFileKind::Readable) {
            EXPECT_TRUE(info.fonts.empty());
        }
    }
}

TEST(WordFontNames, EarlyWordFilesAreTooOld)
{
    test::ScratchFolder scratch;
    // Word for Windows 2: no compound file, its own identification word.
    std::string word2(1024, '\0');
    word2[0] = static_cast<char>(0xDB);
    word2[1] = static_cast<char>(0xA5);
    test::write_file(scratch / "word2.doc", word2);
    EXPECT_EQ(read_word_file(scratch / "word2.doc").kind, WordFileKind::TooOld);
}

TEST(WordFontNames, LoopingTablesOfAnySizeAreRefused)
{
    // Each chain stops at a sector it has passed, so the reader stays near the file's size
    // (before, 1 MB of this took gigabytes and ended in std::bad_alloc).
    test::ScratchFolder scratch;
    for (const std::size_t size : {std::size_t{16} << 10, std::size_t{64} << 10, std::size_t{1} << 20}) {
        SCOPED_TRACE(size);
        test::write_file(scratch / "loop.doc", looping_chains(size));
        const WordFileInfo info = read_word_file(scratch / "loop.doc");
        EXPECT_EQ(info.kind, WordFileKind::Damaged);
        EXPECT_TRUE(info.fonts.empty());
    }
    EXPECT_EQ(test::read_file(Fixtures + "/looping_chains.doc"), looping_chains(std::size_t{64} << 10));
}

}  // namespace
}  // namespace tivaro
