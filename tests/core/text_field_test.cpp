/*
 * Tests set_text and text_of on fixed char arrays: a field of N bytes holds N - 1 characters and a
 * terminator, Refuse keeps the old text, Cut stops at the field, and an empty view empties it.
 */
#include <gtest/gtest.h>

#include "core/text_field.h"

namespace tivaro {
namespace {

TEST(TextField, FitsExactlyOneLessThanItsSize)
{
    char field[8] = "old";
    EXPECT_TRUE(set_text(field, "1234567"));
    EXPECT_STREQ(field, "1234567");
}

TEST(TextField, RefuseKeepsOldValue)
{
    char field[8] = "old";
    EXPECT_FALSE(set_text(field, "12345678", TextFit::Refuse));
    EXPECT_STREQ(field, "old");
}

TEST(TextField, CutStopsAtTheField)
{
    // The guard lies right after the field in the same struct, so any write past the four bytes
    // would change "ggg".
    struct {
        char field[4];
        char guard[4];
    } s{{}, {'g', 'g', 'g', '\0'}};
    EXPECT_FALSE(set_text(s.field, "abcdefgh", TextFit::Cut));
    EXPECT_STREQ(s.field, "abc");
    EXPECT_STREQ(s.guard, "ggg");
}

TEST(TextField, EmptyViewWithoutDataEmptiesTheField)
{
    // What a reader hands over for an empty field: a view with no data behind it.
    char field[8] = "old";
    EXPECT_TRUE(set_text(field, std::string_view()));
    EXPECT_STREQ(field, "");
}

TEST(TextField, TextOfStopsAtUnterminatedField)
{
    // The array has no terminator; text_of must stop at its three bytes.
    char field[3] = {'a', 'b', 'c'};
    EXPECT_EQ(text_of(field), "abc");
}

}  // namespace
}  // namespace tivaro
