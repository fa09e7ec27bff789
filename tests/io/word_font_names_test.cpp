// Reading the font table of Word documents made for these tests.

#include "io/word_font_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tivaro {
namespace {

const std::string Fixtures = TIVARO_IO_FIXTURES;

bool has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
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

TEST(WordFontNames, NoNamesForFilesThatAreNoWordDocument)
{
    EXPECT_TRUE(word_font_names(Fixtures + "/make_word_fixtures.py").empty());
    EXPECT_TRUE(word_font_names(Fixtures + "/missing.doc").empty());
    EXPECT_TRUE(word_font_names(Fixtures + "/broken.doc").empty());
}

}  // namespace
}  // namespace tivaro
