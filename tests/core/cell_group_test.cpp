/*
 * Checks how a record's type word encodes a cell. A leading number gives the group, and a plus
 * sign after it marks the anchor cell; set_cell_type_word writes words that read back the same.
 */
#include <gtest/gtest.h>

#include "core/cell_group.h"
#include "core/text_field.h"

namespace tivaro {
namespace {

TEST(CellGroup, NumberAndAnchorFromTheTypeWord)
{
    struct Case {
        const char* word;
        int group;
        bool anchor;
    };
    // A word needs both a number and the cell word to form a group; a number too long, as in the
    // last case, gives group 0.
    const Case cases[] = {
        {"3kasten", 3, false},           {"3+kasten", 3, true},
        {"12+kasten", 12, true},         {"kasten", 0, false},  // no number: no group
        {"rechteck", 0, false},          {"7text", 0, false},   // a number alone makes no cell
        {"99999999999kasten", 0, false},
    };
    for (const Case& c : cases) {
        ObjectRecord record;
        set_text(record.type_word, c.word);
        EXPECT_EQ(cell_group(record), c.group) << c.word;
        EXPECT_EQ(is_anchor_cell(record), c.anchor) << c.word;
    }
}

TEST(CellGroup, TypeWordsRoundTrip)
{
    ObjectRecord record;
    set_cell_type_word(record, 42, true);
    EXPECT_STREQ(record.type_word, "42+kasten");
    EXPECT_EQ(cell_group(record), 42);
    EXPECT_TRUE(is_anchor_cell(record));
    set_cell_type_word(record, 42, false);
    EXPECT_STREQ(record.type_word, "42kasten");
    EXPECT_FALSE(is_anchor_cell(record));
}

}  // namespace
}  // namespace tivaro
