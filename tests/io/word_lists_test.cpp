// The bullets of bulleted lists: which paragraphs antiword's DocBook output makes items of such a
// list, and the bullet set before each item's line of a reading.

#include "io/word_lists.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text_field.h"

namespace tivaro {
namespace {

// Each case feeds bulleted_items one DocBook text and expects the first paragraph of each item of
// a bulleted list, in order; numbered lists, later paragraphs of an item, text outside lists and
// input cut off inside a tag all add nothing.
TEST(BulletedItems, AreTheFirstParagraphsOfTheItemsOfBulletedLists)
{
    // The what field only labels a failing case through SCOPED_TRACE; items may hold an empty
    // string, as the case with an empty paragraph shows.
    const struct {
        const char* what;
        const char* docbook;
        std::vector<std::string> items;
    } cases[] = {
        {"antiword's own layout",
         "<chapter>\n<title/>\n  <para>\nThe fruit:\n  </para>\n  <itemizedlist mark='bullet'>\n   <listitem>\n"
         "    <para>\nApples from the old orchard\n    </para>\n   </listitem>\n   <listitem>\n    <para>\n"
         "Pears\n    </para>\n   </listitem>\n  </itemizedlist>\n  <para>\nAfter the list.\n  </para>\n",
         {"Apples from the old orchard", "Pears"}},
        {"a numbered list gives none", "<orderedlist><listitem><para>One</para></listitem></orderedlist>", {}},
        {"only an item's first paragraph",
         "<itemizedlist mark='bullet'><listitem><para>First</para><para>Second of the item</para></listitem>"
         "</itemizedlist>",
         {"First"}},
        {"a bulleted list inside a numbered one, and the numbered one's items after it",
         "<orderedlist><listitem><para>One</para><itemizedlist mark='bullet'><listitem><para>Inner</para>"
         "</listitem></itemizedlist></listitem><listitem><para>Two</para></listitem></orderedlist>",
         {"Inner"}},
        {"inline markup is left out, entities part words",
         "<itemizedlist mark='bullet'><listitem><para>A <emphasis role='bold'>bold</emphasis> "
         "R&amp;D word</para></listitem></itemizedlist>",
         {"A bold R D word"}},
        {"an empty paragraph is an empty item",
         "<itemizedlist mark='bullet'><listitem><para/></listitem><listitem><para>Next</para></listitem>"
         "</itemizedlist>",
         {"", "Next"}},
        {"text outside any list", "<para>Plain</para>", {}},
        {"cut short inside a tag", "<itemizedlist mark='bullet'><listitem><para>Cut<emph", {}},
    };
    // The scoped trace names the case a failure belongs to, since all cases share one assertion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bulleted_items(c.docbook), c.items);
    }
}

// The fixture fills one PsReader with blocks and text lines on page 1, which set_list_bullets then
// reads and extends.
class ListBullets : public ::testing::Test {
protected:
    // A block of the reading at a place, in the look of a body line.
    int add_block(const std::string& type, float x, float y, const std::string& text)
    {
        // The pre-increment makes record indexes start at 1, so the first block is record 1 and
        // the next free record is ObjectCount + 1.
        const int index = ++p.ObjectCount;
        ObjectRecord& block = p.ObjectTable[index];
        clear_record(block);
        set_text(block.type_word, type);
        set_text(block.text_content, text);
        set_text(block.font_name, "Times New Roman");
        block.font_size = 12;
        block.font_weight = 1;
        block.underline = 1;
        block.page = 1;
        block.x = x;
        block.y = y;
        // Extents are offsets from (72, 87): a block at (72.5, 87.5) gets extents 0.5 and 0.5, and
        // one at (72, 117) gets 0 and 30.
        block.extent_x = x - 72.0f;
        block.extent_y = y - 87.0f;
        return index;
    }

    // A line has a head block and, optionally, blocks that continue it; the expected items match
    // against their words joined.
    void add_line(int head, std::vector<int> parts = {})
    {
        PsTextLine line;
        line.head = head;
        line.parts = std::move(parts);
        line.page = 1;
        p.PsTextLines.push_back(std::move(line));
    }

    PsReader p;
};

TEST_F(ListBullets, HangLeftOfTheFirstLineOfEachItem)
{
    // The 1+kasten block is the anchor, and it is also the first item's line.
    add_line(add_block("1+kasten", 72.5f, 87.5f, "Apples from the old orchard"));
    add_line(add_block("1kasten", 72.0f, 102.0f, "The fruit of this year:"));
    const int pears = add_block("1kasten", 72.0f, 117.0f, "Pears, ");
    add_line(pears, {add_block("1kasten", 110.0f, 117.0f, "ripe in September")});
    add_line(add_block("1kasten", 72.0f, 132.0f, "and the rest of the item about pears"));

    // The items' words across runs and typographic characters; an item that finds no line is
    // passed over.
    EXPECT_EQ(set_list_bullets(p, {"Apples from the old orchard", "Plums", "Pears, ripe in September"}), 0);
    // Five blocks plus two bullets, for Apples and Pears; Plums adds none, and neither do the
    // lead-in line or the item's second line.
    ASSERT_EQ(p.ObjectCount, 7);
    EXPECT_EQ(p.ImportObjectIndex, 8);
    // Each bullet sits 18 to the left of its item's first block at the same y: 72.5 - 18 = 54.5
    // and 0.5 - 18 = -17.5 for the anchor, 72 - 18 = 54 and 0 - 18 = -18 for Pears, with extent_y
    // kept.
    const struct {
        int index;
        float x;
        float y;
        float extent_x;
        float extent_y;
    } bullets[] = {
        {6, 54.5f, 87.5f, -17.5f, 0.5f},  // the anchor's: its offsets from the anchor's whole position
        {7, 54.0f, 117.0f, -18.0f, 30.0f},
    };
    for (const auto& b : bullets) {
        SCOPED_TRACE(b.index);
        const ObjectRecord& bullet = p.ObjectTable[b.index];
        EXPECT_EQ(text_of(bullet.text_content), "\x95");
        EXPECT_EQ(text_of(bullet.type_word), "1kasten");
        EXPECT_EQ(text_of(bullet.font_name), "Times New Roman");
        EXPECT_EQ(bullet.font_size, 12);
        EXPECT_EQ(bullet.font_weight, 0);
        EXPECT_EQ(bullet.underline, 0);
        EXPECT_EQ(bullet.page, 1);
        EXPECT_FLOAT_EQ(bullet.x, b.x);
        EXPECT_FLOAT_EQ(bullet.y, b.y);
        EXPECT_FLOAT_EQ(bullet.extent_x, b.extent_x);
        EXPECT_FLOAT_EQ(bullet.extent_y, b.extent_y);
    }
}

// Three items share the same words but only two lines exist, so the third gets no bullet and the
// call still returns 0.
TEST_F(ListBullets, ItemsAreFoundInOrderAndBulletsStayOnThePage)
{
    // Two items of the same words: each takes the next line that begins with them.
    add_line(add_block("1+kasten", 10.0f, 87.0f, "Same words here"));
    add_line(add_block("1kasten", 72.0f, 102.0f, "Same words here"));
    EXPECT_EQ(set_list_bullets(p, {"Same words here", "Same words here", "Same words here"}), 0);
    ASSERT_EQ(p.ObjectCount, 4);
    // The anchor is at x 10, and 10 - 18 would be -8, so the bullet's x becomes 0 and stays on the
    // page.
    EXPECT_FLOAT_EQ(p.ObjectTable[3].x, 0.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[3].y, 87.0f);
    EXPECT_FLOAT_EQ(p.ObjectTable[4].y, 102.0f);
}

// The fixture leaves one free record, so the three items can get only one bullet between them.
TEST_F(ListBullets, StopAtTheLastRecord)
{
    // The y values cycle through 40 rows from 87, which spreads the lines out, and only block 0 is
    // the anchor.
    for (int i = 0; i < MaxObjects - 1; ++i) {
        add_line(add_block(i == 0 ? "1+kasten" : "1kasten", 72.0f, 87.0f + static_cast<float>(i % 40),
                           "Item " + std::to_string(i)));
    }
    // One bullet takes the last record, two items go without one, and the call returns 2.
    EXPECT_EQ(set_list_bullets(p, {"Item 0", "Item 1", "Item 2"}), 2);
    EXPECT_EQ(p.ObjectCount, MaxObjects);
    EXPECT_EQ(text_of(p.ObjectTable[MaxObjects].text_content), "\x95");
}

}  // namespace
}  // namespace tivaro
