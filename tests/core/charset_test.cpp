#include <gtest/gtest.h>

#include "core/charset.h"

namespace tivaro {
namespace {

// The characters of the issue's example, each with its Windows-1252 byte and its UTF-8 form.
struct Character {
    const char* name;
    const char* byte;
    const char* utf8;
};

const Character KeptCharacters[] = {
    {"euro sign", "\x80", "\xE2\x82\xAC"},
    {"low quotation mark", "\x84", "\xE2\x80\x9E"},
    {"ellipsis", "\x85", "\xE2\x80\xA6"},
    {"left single quotation mark", "\x91", "\xE2\x80\x98"},
    {"apostrophe", "\x92", "\xE2\x80\x99"},
    {"left double quotation mark", "\x93", "\xE2\x80\x9C"},
    {"right double quotation mark", "\x94", "\xE2\x80\x9D"},
    {"bullet", "\x95", "\xE2\x80\xA2"},
    {"en dash", "\x96", "\xE2\x80\x93"},
    {"em dash", "\x97", "\xE2\x80\x94"},
    {"trade mark sign", "\x99", "\xE2\x84\xA2"},
    {"S with caron", "\x8A", "\xC5\xA0"},
    {"Y with diaeresis", "\x9F", "\xC5\xB8"},
    {"u with diaeresis (as in ISO-8859-1)", "\xFC", "\xC3\xBC"},
    {"no-break space (as in ISO-8859-1)", "\xA0", "\xC2\xA0"},
};

TEST(Charset, Windows1252CharactersGoBothWays)
{
    for (const Character& c : KeptCharacters) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_utf8(c.byte), c.utf8);
        const DocumentText back = utf8_to_document_text(c.utf8);
        EXPECT_EQ(back.text, c.byte);
        EXPECT_EQ(back.replaced, 0u);
    }
}

TEST(Charset, TheIssuesLineKeepsEveryCharacter)
{
    const DocumentText text = utf8_to_document_text("Summer Fair \xE2\x80\x93 Gr\xC3\xBC\xC3\x9F"
                                                    "e \xE2\x82\xAC"
                                                    "5 \xE2\x80\x9Cyes\xE2\x80\x9D");
    EXPECT_EQ(text.text, "Summer Fair \x96 Gr\xFC\xDF"
                         "e \x80"
                         "5 \x93yes\x94");
    EXPECT_EQ(text.replaced, 0u);
}

TEST(Charset, WhatWindows1252LacksBecomesAQuestionMarkAndIsCounted)
{
    const struct {
        const char* utf8;
        const char* text;
        std::size_t replaced;
    } cases[] = {
        {"\xF0\x9F\x98\x80", "?", 1},  // emoji
        {"a\xE2\x98\x83"
         "b\xE2\x88\x92"
         "c",
         "a?b?c", 2},          // snowman, minus sign
        {"\xC2\x80", "?", 1},  // the control U+0080: its byte means the euro sign
        {"\xC2\x9E", "?", 1},  // U+009E: its byte means z with caron
        {"?", "?", 0},         // a question mark of its own is no replacement
        {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D", 0},  // unused bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        const DocumentText text = utf8_to_document_text(c.utf8);
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.replaced, c.replaced);
    }
}

TEST(Charset, RoundTripOfEveryByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    EXPECT_TRUE(is_valid_utf8(to_utf8(all)));
    const DocumentText back = utf8_to_document_text(to_utf8(all));
    EXPECT_EQ(back.text, all);
    EXPECT_EQ(back.replaced, 0u);
}

// Archive member names are read as ISO-8859-1 and must come back as the same bytes, 0x80-0x9F
// included.
TEST(Charset, Latin1NamesComeBackAsTheirBytes)
{
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    std::string latin1_utf8;
    for (unsigned char c : all) {
        if (c < 0x80) {
            latin1_utf8.push_back(static_cast<char>(c));
        } else {
            latin1_utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            latin1_utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    EXPECT_EQ(utf8_to_latin1(latin1_utf8), all);
    EXPECT_EQ(utf8_to_latin1("\xE2\x82\xAC"), "?");
}

TEST(Charset, Utf8Validity)
{
    EXPECT_TRUE(is_valid_utf8("plain"));
    EXPECT_FALSE(is_valid_utf8("\xFC"));      // a Latin-1 byte alone
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));  // overlong
    EXPECT_FALSE(is_valid_utf8("\xE2\x82"));  // cut short
}

}  // namespace
}  // namespace tivaro
