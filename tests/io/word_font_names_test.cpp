// Reading the header and font table of Word documents made for these tests, and compound files
// that are broken or made to loop.

#include "io/word_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/io/io_fixtures.h"
#include "tests/platform/sys/scratch.h"

namespace tivaro {
namespace {

using test::IoFixtures;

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
    const std::vector<std::string> names = word_font_names(IoFixtures + "/word_fonts.doc");
    EXPECT_TRUE(has(names, "Times New Roman"));
    EXPECT_TRUE(has(names, "Arial"));
    EXPECT_TRUE(has(names, "Liberation Serif"));
    EXPECT_FALSE(has(names, "Courier New"));
    // Each name once.
    for (const std::string& name : names) {
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    EXPECT_TRUE(has(word_font_names(IoFixtures + "/word_courier.doc"), "Courier New"));
}

TEST(WordFontNames, ListsTheFontsOfAWord6Document)
{
    EXPECT_EQ(word_font_names(IoFixtures + "/word6.doc"), (std::vector<std::string>{"Times New Roman", "Arial"}));
}

TEST(WordFontNames, TheHeaderTellsWhatKindOfFileItIs)
{
    const struct {
        const char* name;
        WordFileKind kind;
    } cases[] = {
        {"word_fonts.doc", WordFileKind::Readable},      {"word6.doc", WordFileKind::Readable},
        {"word_encrypted.doc", WordFileKind::Encrypted}, {"word_before_6.doc", WordFileKind::TooOld},
        {"broken.doc", WordFileKind::Damaged},           {"looping_chains.doc", WordFileKind::Damaged},
        {"workbook.doc", WordFileKind::NotWord},         {"make_word_fixtures.py", WordFileKind::NotWord},
        {"missing.doc", WordFileKind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WordFileInfo info = read_word_file(IoFixtures + "/" + c.name);
        EXPECT_EQ(info.kind, c.kind);
        if (c.kind != WordFileKind::Readable) {
            EXPECT_TRUE(info.fonts.empty());
        }
    }
}

// Word for Windows 1 and 2 files are no compound files. They are too old for the import's own
// runs of the converter, but their font table tells the face of the text antiword sets wholly in
// Courier: Word 2 names its fonts in the table the header places; Word 1 has three of its own
// before them; the standard style's font is the first.
TEST(WordFontNames, EarlyWordFilesAreTooOldAndNameTheirFonts)
{
    test::ScratchFolder scratch;
    const auto early_file = [](unsigned char ident_low, unsigned char ident_high, std::size_t name_at) {
        std::string bytes(1024, '\0');
        bytes[0] = static_cast<char>(ident_low);
        bytes[1] = static_cast<char>(ident_high);
        // The font table at 0x200: its size, then each entry's length less one, its pitch and
        // family byte, (Word 2) one more byte, and its name.
        std::string table(2, '\0');
        for (const auto& [name, pitch_family] :
             {std::pair<std::string, char>{"Arial", 0x22}, std::pair<std::string, char>{"Courier New", 0x31}}) {
            std::string entry(1, pitch_family);
            entry += std::string(name_at - 2, '\0') + name + '\0';
            table += static_cast<char>(entry.size()) + entry;
        }
        table[0] = static_cast<char>(table.size());
        bytes.replace(0x200, table.size(), table);
        bytes[0xB2] = 0x00;
        bytes[0xB3] = 0x02;
        bytes[0xB6] = static_cast<char>(table.size());
        return bytes;
    };
    test::write_file(scratch / "word2.doc", early_file(0xDB, 0xA5, 3));
    WordFileInfo info = read_word_file(scratch / "word2.doc");
    EXPECT_EQ(info.kind, WordFileKind::TooOld);
    EXPECT_EQ(info.fonts, (std::vector<std::string>{"Arial", "Courier New"}));
    EXPECT_EQ(info.standard_font, "Arial");
    EXPECT_EQ(info.pitch_family_of("Courier New"), 0x31);
    EXPECT_EQ(info.pitch_family_of("Symbol"), 0);

    test::write_file(scratch / "word1.doc", early_file(0x9B, 0xA5, 2));
    info = read_word_file(scratch / "word1.doc");
    EXPECT_EQ(info.kind, WordFileKind::TooOld);
    EXPECT_EQ(info.fonts, (std::vector<std::string>{"Tms Rmn", "Symbol", "Helv", "Arial", "Courier New"}));
    EXPECT_EQ(info.standard_font, "Tms Rmn");

    // A table the header places outside the file names nothing.
    std::string beyond = early_file(0xDB, 0xA5, 3);
    beyond[0xB3] = 0x7F;
    test::write_file(scratch / "beyond.doc", beyond);
    info = read_word_file(scratch / "beyond.doc");
    EXPECT_EQ(info.kind, WordFileKind::TooOld);
    EXPECT_TRUE(info.fonts.empty());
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
    EXPECT_EQ(test::read_file(IoFixtures + "/looping_chains.doc"), looping_chains(std::size_t{64} << 10));
}

}  // namespace
}  // namespace tivaro
