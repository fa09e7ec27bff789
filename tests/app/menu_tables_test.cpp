/*
 * Checks the static menu tables and label arrays against fixed expectations. MainItems lists each
 * Item entry of MainMenuItems in table order, and the first test walks both together while
 * skipping titles, separators and the end entry. Other tests cover the order of titles and which
 * items sit under "Info...", the positions of separators, the end entry and the one check item,
 * and the uniqueness of keys and return IDs among items. They also check the three-entry context
 * menu and the order of each label array as its gadget shows it.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/start_up/label_arrays.h"
#include "app/windows/menu_tables.h"

namespace tivaro {
namespace {

struct ExpectedItem {
    std::string_view label;
    std::string_view key;  // "" for none
    int return_id;
};

// Every item of the main menu in order, with its command key and return ID.
constexpr ExpectedItem MainItems[] = {
    {"New...", "N", 75},          {"Save as...", "p", 45},
    {"Open...", "O", 46},         {"Import...", "I", 120},
    {"Export...", "E", 9},        {"Print...", "P", 10},
    {"About...", "?", 7},         {"About GTK...", "", 47},
    {"Quit...", "Q", -1},         {"Save as...", "s", 44},
    {"Transparent background...", "", 112},
    {"Edit...", "", 128},         {"PIcture...", "1", 2},
    {"Text...", "2", 23},         {"Magnetl. V.", "3", 59},
    {"Magnetl. H.", "4", 60},     {"Tabel...", "5", 79},
    {"Line...", "6", 88},         {"Rectangle...", "7", 94},
    {"Circle...", "8", 95},       {"Polyline...", "9", 97},
    {"Customshape...", "0", 102}, {"Ellipsis...", ",", 118},
    {"SVG...", ";", 136},         {"Change picture...", "e", 17},
    {"Attribute...", "A", 31},    {"Delete...", "d", 67},
    {"Color assignment...", "c", 76},
    {"Move to...", "m", 69},      {"Duplicate...", "#", 87},
    {"Linestyle...", ".", 89},    {"Meta data...", "i", 113},
    {"Preferences...", "", 124},  {"GTK...", "M", 32},
};

TEST(MainMenu, ItemsCarryTheirKeysAndReturnIdsInOrder)
{
    std::size_t next = 0;
    for (const MenuEntry& entry : MainMenuItems) {
        // Non-item entries are skipped, so next counts only items and indexes MainItems directly.
        if (entry.kind != MenuKind::Item) {
            continue;
        }
        // This stops the test before it reads past MainItems if the table has more items than
        // expected.
        ASSERT_LT(next, std::size(MainItems)) << "more items than expected";
        const ExpectedItem& expected = MainItems[next++];
        SCOPED_TRACE(expected.label);
        ASSERT_NE(entry.label, nullptr);
        EXPECT_EQ(entry.label, expected.label);
        // The key is compared as a C string, so a null key is caught here before the comparison.
        ASSERT_NE(entry.key, nullptr) << "an item without a key has an empty key, not none";
        EXPECT_EQ(entry.key, expected.key);
        EXPECT_EQ(entry.return_id, expected.return_id);
    }
    // If the table has fewer items than expected, next stops short and the test fails here.
    EXPECT_EQ(next, std::size(MainItems));
}

TEST(MainMenu, TitlesStandInOrderAndInfoHoldsOnlyMetaData)
{
    std::vector<std::string> titles;
    std::vector<std::string> info_items;
    std::string current;
    for (const MenuEntry& entry : MainMenuItems) {
        if (entry.kind == MenuKind::Title) {
            // current holds the most recent title, so every item up to the next title counts as
            // part of that menu.
            current = entry.label;
            titles.push_back(current);
            EXPECT_EQ(entry.key, nullptr);
        } else if (entry.kind == MenuKind::Item && current == "Info...") {
            info_items.emplace_back(entry.label);
        }
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Project", "Drawingsurface", "Text", "Add",
                                                "Tools", "Info...", "Settings"}));
    EXPECT_EQ(info_items, std::vector<std::string>{"Meta data..."});
}

TEST(MainMenu, SeparatorsEndAndCheckItemSitWhereTheMenuHasThem)
{
    // 45 entries are 7 titles, 34 items, 3 separators and 1 end entry.
    ASSERT_EQ(MainMenuItems.size(), 45u);
    EXPECT_EQ(MainMenuItems[0].kind, MenuKind::Title);
    for (std::size_t pos = 0; pos < MainMenuItems.size(); ++pos) {
        const MenuEntry& entry = MainMenuItems[pos];
        SCOPED_TRACE(pos);
        // Each position is checked both ways: a separator anywhere else fails, and so does a
        // missing separator at 7, 10 or 42.
        const bool separator = pos == 7 || pos == 10 || pos == 42;
        EXPECT_EQ(entry.kind == MenuKind::Separator, separator);
        EXPECT_EQ(entry.kind == MenuKind::End, pos == 44);
        if (separator || pos == 44) {
            EXPECT_EQ(entry.label, nullptr);
        }
        // Only "Transparent background..." shows a check mark.
        EXPECT_EQ((entry.flags & MenuCheckItem) != 0, pos == 14);
    }
}

TEST(MainMenu, NoTwoItemsShareAKeyOrAReturnId)
{
    std::set<std::string> keys;
    std::set<int> ids;
    for (const MenuEntry& entry : MainMenuItems) {
        if (entry.kind != MenuKind::Item) {
            continue;
        }
        SCOPED_TRACE(entry.label);
        // Items with an empty key are left out of the set, so any number of items may have no key;
        // each real key is one character long.
        if (entry.key[0] != '\0') {
            EXPECT_EQ(std::string_view(entry.key).size(), 1u);
            EXPECT_TRUE(keys.insert(entry.key).second) << "key " << entry.key << " twice";
        }
        // Return IDs are unique across all items, including Quit's -1.
        EXPECT_TRUE(ids.insert(entry.return_id).second) << "ID " << entry.return_id << " twice";
    }
}

TEST(ContextMenu, OffersAttributeUnderObject)
{
    // The context menu's Attribute item uses ID 31, the same ID as "Attribute..." in the main
    // menu, so both run the same command.
    ASSERT_EQ(ContextMenuItems.size(), 3u);
    EXPECT_EQ(ContextMenuItems[0].kind, MenuKind::Title);
    EXPECT_STREQ(ContextMenuItems[0].label, "Object...");
    EXPECT_EQ(ContextMenuItems[1].kind, MenuKind::Item);
    EXPECT_STREQ(ContextMenuItems[1].label, "Attribute...");
    EXPECT_EQ(ContextMenuItems[1].return_id, 31);
    EXPECT_EQ(ContextMenuItems[2].kind, MenuKind::End);
}

TEST(LabelArrays, HoldTheirEntriesInTheGadgetsOrder)
{
    struct Case {
        const char* array;
        std::span<const char* const> labels;
        std::vector<std::string_view> expected;
    };
    const Case cases[] = {
        // The pattern mode comes after the two gradients.
        {"ColourModeLabels", ColourModeLabels,
         {"No color", "Singlecolor", "Colorgradient / linear", "Colorgradient / radial",
          "Pattern"}},
        {"AttributePageTitles", AttributePageTitles,
         {"Info", "Transformation", "Linestyle", "Color assignment", "Matrix"}},
        {"ColourPageTitles", ColourPageTitles, {"Filling", "Line", "Font"}},
        {"PictureEffectLabels", PictureEffectLabels, {"Brighten", "Darken", "Negtive"}},
        {"ValignLabels", ValignLabels, {"Top", "Center", "Bottom"}},
        {"BulletLabels", BulletLabels,
         {"Filled circle", "Non filled circle", "Filled square", "Non filled square",
          "None at all"}},
        {"AlignLabels", AlignLabels, {"Left", "Right", "Center"}},
        {"QuoteLabels", QuoteLabels, {"English", "German", "French"}},
        {"UnderlineLabels", UnderlineLabels, {"No", "Single", "Double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.array);
        // The sizes are compared first, so the index loop below stays inside both the array and
        // the expected list.
        ASSERT_EQ(c.labels.size(), c.expected.size());
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(c.labels[i], c.expected[i]);
        }
    }
}

}  // namespace
}  // namespace tivaro
