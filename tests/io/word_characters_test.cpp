// The characters of a Word document on their way through antiword's PostScript: those it has no
// byte for travel through Latin-1 bytes the document does not use, and come back.

#include "io/word_characters.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/charset.h"

namespace tivaro {
namespace {

// The mapping file's line for a byte ("0xA4\t0x20AC").
std::string line_for(const WordCharacters& characters, unsigned byte)
{
    const std::string file = characters.mapping_file();
    char start[8];
    std::snprintf(start, sizeof start, "0x%02X\t", byte);
    const std::size_t at = file.find(std::string("\n") + start);
    return at == std::string::npos ? std::string() : file.substr(at + 1, file.find('\n', at + 1) - at - 1);
}

TEST(WordCharacters, CharactersWithoutAByteTravelThroughUnusedLatin1Bytes)
{
    const struct {
        const char* what;
        const char* text;                                     // antiword's UTF-8 text of the document
        std::vector<std::pair<unsigned, unsigned>> borrowed;  // byte sent, Windows-1252 byte meant
    } cases[] = {
        {"plain text borrows nothing", "Plain text, 15 EUR.\n", {}},
        {"the typographic characters antiword has bytes for borrow nothing",
         "\u2013 \u2014 \u201C\u201D \u2018\u2019 \u2026 \u2022 \u201E \u2020 \u2021 \u2030 \u2122 \u0152 \u0153 "
         "\u2039 \u203A\n",
         {}},
        {"the euro sign takes the rarest byte", "15 \u20AC\n", {{0xA4, 0x80}}},
        {"in Windows-1252 order, each the next free byte",
         "\u0178 \u20AC \u0160 \u017E\n",
         {{0xA4, 0x80}, {0xA6, 0x8A}, {0xA8, 0x9E}, {0xAF, 0x9F}}},
        {"bytes the document uses are not borrowed", "\u00A4 \u00A6 \u20AC\n", {{0xA8, 0x80}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WordCharacters characters = word_characters(c.text);
        ASSERT_EQ(characters.borrowed.size(), c.borrowed.size());
        for (std::size_t i = 0; i < c.borrowed.size(); ++i) {
            EXPECT_EQ(characters.borrowed[i].first, c.borrowed[i].first);
            EXPECT_EQ(characters.borrowed[i].second, c.borrowed[i].second);
        }
    }
}

TEST(WordCharacters, TheMappingFileLendsTheBytesAndRestoreGivesThemBack)
{
    const WordCharacters characters = word_characters("Price: 15 \u20AC, \u0160ibenik, \u017Dena.\n");
    // Every Latin-1 byte from 0xA0 is mapped, the lent ones to the characters they carry.
    EXPECT_EQ(line_for(characters, 0xA0), "0xA0\t0x00A0");
    EXPECT_EQ(line_for(characters, 0xA4), "0xA4\t0x20AC");
    EXPECT_EQ(line_for(characters, 0xA6), "0xA6\t0x0160");
    EXPECT_EQ(line_for(characters, 0xA8), "0xA8\t0x017D");
    EXPECT_EQ(line_for(characters, 0xFC), "0xFC\t0x00FC");
    EXPECT_EQ(line_for(characters, 0xFF), "0xFF\t0x00FF");
    EXPECT_EQ(line_for(characters, 0x9F), "");

    std::string text = "Price: 15 \xA4, \xA6ibenik, \xA8"
                       "ena. \xFC";
    characters.restore(text);
    EXPECT_EQ(text, "Price: 15 \x80, \x8Aibenik, \x8E"
                    "ena. \xFC");
}

TEST(WordCharacters, TheDocumentsOwnQuestionMarksAreCounted)
{
    EXPECT_EQ(word_characters("Why? Because? \u0142\n").question_marks, 2u);
    EXPECT_EQ(word_characters("").question_marks, 0u);
    EXPECT_TRUE(word_characters("").borrowed.empty());
}

}  // namespace
}  // namespace tivaro
