/*
 * Checks how a menu table becomes a window's menu strip and how its items answer keys and choices.
 * The Menus fixture hands the strip built from MenuTable to the window before start(). Each test
 * then finds items by label, drives them through the TestDriver and reads the queued return IDs
 * back with drain(). The context menu test builds its own application, because that menu belongs
 * to a drawing area rather than to the window.
 */
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/menu.h"

namespace tivaro::gui::testing {
namespace {

// The table is read only up to end(), so the entry after it must never become an item. The "p"/"P"
// and "i"/"I" pairs exercise the case rule for keys, and two items share "I".
const MenuEntry MenuTable[] = {
    MenuEntry::title("Project"),
    MenuEntry::item("New...", "N", 75),
    MenuEntry::item("Save as...", "p", 45),
    MenuEntry::item("Import...", "I", 120),
    MenuEntry::item("Print...", "P", 10),
    MenuEntry::separator(),
    MenuEntry::item("About...", "?", 7),
    MenuEntry::item("About GTK...", "I", 47),
    MenuEntry::item("Quit...", "Q", -1),
    MenuEntry::title("Drawingsurface"),
    MenuEntry::check_item_entry("Transparent background...", "", 112),
    MenuEntry::title("Tools"),
    MenuEntry::item("Meta data...", "i", 113),
    MenuEntry::item("Duplicate...", "#", 87),
    MenuEntry::item("Customshape...", "0", 102),
    MenuEntry::end(),
    MenuEntry::item("after the end", "z", 999),
};

class Menus : public ModelTest {
protected:
    Menus()
    {
        // strip is read back from the window after the hand-over, so the tests work on the strip
        // the window holds.
        window->set_menu_strip(MenuStrip::from_table(MenuTable));
        strip = window->menu_strip();
        start();
    }
    MenuStrip* strip = nullptr;
};

TEST_F(Menus, TableBuildsMenusUpToItsEnd)
{
    // The three titles before end() give three menus. Project has eight entries: seven items plus
    // the separator at index 4.
    ASSERT_EQ(strip->menus().size(), 3u);
    EXPECT_EQ(strip->menus()[0]->title(), "Project");
    EXPECT_EQ(strip->menus()[0]->items().size(), 8u);
    EXPECT_TRUE(strip->menus()[0]->items()[4]->separator());
    EXPECT_EQ(strip->find("after the end"), nullptr);
}

TEST_F(Menus, CommandKeysFollowTheCaseRule)
{
    struct Case {
        const char* label;
        std::optional<KeyChord> chord;
    };
    const Case cases[] = {
        {"Save as...", KeyChord{U'p', false}},  // "p" and "P" both keys: lower is Ctrl+p
        {"Print...", KeyChord{U'p', true}},     // ... upper is Ctrl+Shift+p
        {"Import...", KeyChord{U'i', true}},    // "i" and "I" both keys
        {"Meta data...", KeyChord{U'i', false}},
        {"New...", KeyChord{U'n', false}},  // an upper case alone is Ctrl+key
        {"Quit...", KeyChord{U'q', false}},
        {"About...", KeyChord{U'?', false}},
        {"Duplicate...", KeyChord{U'#', false}},
        {"Customshape...", KeyChord{U'0', false}},
        {"Transparent background...", std::nullopt},  // an empty key is none
    };
    // Each case finds its item by label and compares the chord derived from the item's key string.
    // The label is printed when a case fails.
    for (const Case& c : cases)
        EXPECT_EQ(strip->chord(*strip->find(c.label)), c.chord) << c.label;
}

TEST_F(Menus, KeysAndChoicesQueueTheItemsIds)
{
    // Shift+p reaches Print (10), plain p reaches Save as (45) and Shift+i reaches Import (120). x
    // belongs to no item, so the press returns false and queues nothing.
    EXPECT_TRUE(driver.press_command_key(*window, U'p', true));
    EXPECT_TRUE(driver.press_command_key(*window, U'p'));
    EXPECT_TRUE(driver.press_command_key(*window, U'i', true));  // the first "I" item answers
    EXPECT_FALSE(driver.press_command_key(*window, U'x'));
    driver.choose_menu(*window, "Quit...");
    // The IDs come out in the order of the presses and the choice. The Quit entry carries -1 in
    // the table, yet choosing it is expected to queue ReturnIdQuit.
    EXPECT_EQ(drain(), (std::vector<ReturnId>{10, 45, 120, ReturnIdQuit}));
}

TEST_F(Menus, CheckItemFlipsItsMarkOnEveryChoice)
{
    MenuItem* item = strip->find("Transparent background...");
    ASSERT_TRUE(item->check_item());
    EXPECT_FALSE(item->checked());
    // Each choice flips the mark and queues the item's ID 112. Two choices therefore give two IDs
    // and leave the mark as it started.
    driver.choose(*item);
    EXPECT_TRUE(item->checked());
    driver.choose(*item);
    EXPECT_FALSE(item->checked());
    EXPECT_EQ(drain(), (std::vector<ReturnId>{112, 112}));
}

TEST_F(Menus, DisabledItemCannotBeChosen)
{
    MenuItem* item = strip->find("New...");
    item->set_disabled(true);
    // A disabled item refuses both routes: choosing it throws ScriptError, and its key N finds no
    // answer.
    EXPECT_THROW(driver.choose(*item), ScriptError);
    EXPECT_FALSE(driver.press_command_key(*window, U'n'));
    EXPECT_TRUE(drain().empty());
}

TEST(ContextMenu, ChoiceRaisesTheAreasTriggerEveryTime)
{
    HeadlessBackEnd back_end;
    Application app(test_info(), back_end, locations_in(fresh_folder("context")));
    TestDriver driver(app, back_end);
    auto root = std::make_unique<Group>();
    auto* area = root->add(std::make_unique<DrawingArea>());
    const MenuEntry table[] = {MenuEntry::title("Object..."), MenuEntry::item("Attribute...", "", 31)};
    area->set_context_menu(MenuStrip::from_table(table));
    // The trigger carries the same 31 as the item. Choosing the same item twice still queues two
    // 31s, after which the queue is empty.
    area->notify(Attr::ContextMenuTrigger, Trigger::every_change(), 31);
    app.add_window(std::make_unique<Window>("Main", std::move(root)))->open();

    driver.choose_context_item(*area, "Attribute...");
    driver.choose_context_item(*area, "Attribute...");
    EXPECT_EQ(app.input(), 31);
    EXPECT_EQ(app.input(), 31);
    EXPECT_EQ(app.input(), ReturnIdNone);
}

}  // namespace
}  // namespace tivaro::gui::testing
