#include <gtest/gtest.h>

#include "core/charset.h"

namespace tivaro {
namespace {

TEST(Charset, Latin1ToUtf8)
{
    EXPECT_EQ(to_utf8("Gr\xFC\xDF" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(to_utf8("\xAB" "a" "\xBB"), "\xC2\xAB" "a" "\xC2\xBB");
}

TEST(Charset, Utf8ToLatin1ReplacesWhatItCannotHold)
{
    EXPECT_EQ(utf8_to_latin1("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xFC\xDF" "e");
    EXPECT_EQ(utf8_to_latin1("\xE2\x82\xAC" "5"), "?5");        // euro sign
    EXPECT_EQ(utf8_to_latin1("\xF0\x9F\x98\x80"), "?");          // emoji
}

TEST(Charset, RoundTripOfEveryLatin1Byte)
{
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    EXPECT_TRUE(is_valid_utf8(to_utf8(all)));
    EXPECT_EQ(utf8_to_latin1(to_utf8(all)), all);
}

TEST(Charset, Utf8Validity)
{
    EXPECT_TRUE(is_valid_utf8("plain"));
    EXPECT_FALSE(is_valid_utf8("\xFC"));          // a Latin-1 byte alone
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(is_valid_utf8("\xE2\x82"));      // cut short
}

TEST(Charset, TextFilesAreConvertedOnlyWhenWhollyUtf8)
{
    // A UTF-8 file: converted, what ISO-8859-1 lacks becomes "?".
    EXPECT_EQ(text_file_to_latin1("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"), "Gr\xFC\xDF" "e ?");
    // An ISO-8859-1 file whose bytes happen to contain a UTF-8 pair stays as it is.
    EXPECT_EQ(text_file_to_latin1("\xC3\xA9t\xE9"), "\xC3\xA9t\xE9");
    EXPECT_EQ(text_file_to_latin1("plain"), "plain");
    EXPECT_EQ(text_file_to_latin1(""), "");
}

}  // namespace
}  // namespace tivaro
