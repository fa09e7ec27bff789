// The main menu and the canvas context menu: every item sends its return ID, by mouse and by
// its command key.

#include <optional>
#include <set>

#include "gui_fixture.h"

namespace tivaro::app_testing {
namespace {

using Menus = GuiTest;

// One expected main-menu item: the title of the menu it sits in, its label, the command key it
// shows (empty when it has none) and the return ID that choosing it must send; Quit's ID is -1.
struct ItemCase {
    const char* menu;
    const char* label;
    const char* key;
    gui::ReturnId id;
};

// Menu by menu, item by item, as the user sees them.
const ItemCase MainMenu[] = {
    {"Project", "New...", "N", 75},
    {"Project", "Save as...", "p", 45},
    {"Project", "Open...", "O", 46},
    {"Project", "Import...", "I", 120},
    {"Project", "Export...", "E", 9},
    {"Project", "Print...", "P", 10},
    {"Project", "About...", "?", 7},
    {"Project", "About GTK...", "", 47},
    {"Project", "Quit...", "Q", -1},
    {"Drawingsurface", "Save as...", "s", 44},
    {"Drawingsurface", "Transparent background...", "", 112},
    {"Text", "Edit...", "", 128},
    {"Add", "PIcture...", "1", 2},
    {"Add", "Text...", "2", 23},
    {"Add", "Magnetl. V.", "3", 59},
    {"Add", "Magnetl. H.", "4", 60},
    {"Add", "Tabel...", "5", 79},
    {"Add", "Line...", "6", 88},
    {"Add", "Rectangle...", "7", 94},
    {"Add", "Circle...", "8", 95},
    {"Add", "Polyline...", "9", 97},
    {"Add", "Customshape...", "0", 102},
    {"Add", "Ellipsis...", ",", 118},
    {"Add", "SVG...", ";", 136},
    {"Tools", "Change picture...", "e", 17},
    {"Tools", "Attribute...", "A", 31},
    {"Tools", "Delete...", "d", 67},
    {"Tools", "Color assignment...", "c", 76},
    {"Tools", "Move to...", "m", 69},
    {"Tools", "Duplicate...", "#", 87},
    {"Tools", "Linestyle...", ".", 89},
    {"Info...", "Meta data...", "i", 113},
    {"Settings", "Preferences...", "", 124},
    {"Settings", "GTK...", "M", 32},
};

// Pairs the strip's non-separator items with MainMenu by position, so the table must list them in
// the strip's order; a moved item fails on its menu or label before its ID is checked.
TEST_F(Menus, EveryItemSendsItsReturnId)
{
    g.main.MainWindow->open();
    std::vector<gui::MenuItem*> items;
    std::vector<std::string> item_menus;
    // item_menus runs parallel to items, holding for each index the title of the menu that item
    // came from.
    for (gui::Menu* menu : g.main.MainMenustrip->menus()) {
        for (gui::MenuItem* item : menu->items()) {
            if (!item->separator()) {
                items.push_back(item);
                item_menus.push_back(menu->title());
            }
        }
    }
    // This must stop the test on a mismatch, because the loop indexes both MainMenu and items up
    // to items.size(); MainMenu has 34 rows, 9, 2, 1, 12, 7, 1 and 2 per menu.
    ASSERT_EQ(items.size(), std::size(MainMenu));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemCase& c = MainMenu[i];
        SCOPED_TRACE(c.label);
        EXPECT_EQ(item_menus[i], c.menu);
        EXPECT_EQ(items[i]->label(), c.label);
        EXPECT_EQ(items[i]->key(), c.key);
        driver->choose(*items[i]);
        // Comparing with a one-element vector means the choice sends c.id and no second ID.
        EXPECT_EQ(drain(), std::vector<gui::ReturnId>{c.id});
    }
}

TEST_F(Menus, TitlesAndSeparatorsAreWhereTheyBelong)
{
    std::vector<std::string> titles;
    for (gui::Menu* menu : g.main.MainMenustrip->menus())
        titles.push_back(menu->title());
    // This order of titles is what makes menus()[0] the Project menu and menus()[6] the Settings
    // menu below.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Project", "Drawingsurface", "Text", "Add", "Tools", "Info...", "Settings"}));

    std::vector<std::string> project;
    // Separators become "---" so their places are checked along with the labels: Project holds 9
    // items and 2 separators, 11 entries in all.
    for (gui::MenuItem* item : g.main.MainMenustrip->menus()[0]->items())
        project.push_back(item->separator() ? "---" : item->label());
    EXPECT_EQ(project, (std::vector<std::string>{"New...", "Save as...", "Open...", "Import...", "Export...",
                                                 "Print...", "---", "About...", "About GTK...", "---", "Quit..."}));
    const auto settings = g.main.MainMenustrip->menus()[6]->items();
    // Settings has two items, Preferences and GTK, so it has three entries with the separator
    // between them at index 1.
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_TRUE(settings[1]->separator());
}

TEST_F(Menus, CommandKeysCallTheirItems)
{
    g.main.MainWindow->open();
    struct Chord {
        char32_t key;
        bool shift;
        gui::ReturnId id;
    };
    // Where both cases of a letter are keys, the upper case takes Shift.
    const Chord chords[] = {
        {'q', false, -1},  {'n', false, 75},  {'o', false, 46},  {'a', false, 31}, {'p', false, 45}, {'p', true, 10},
        {'e', false, 17},  {'e', true, 9},    {'i', false, 113}, {'i', true, 120}, {'m', false, 69}, {'m', true, 32},
        {'s', false, 44},  {'d', false, 67},  {'c', false, 76},  {'?', false, 7},  {'7', false, 94}, {'0', false, 102},
        {',', false, 118}, {';', false, 136}, {'#', false, 87},  {'.', false, 89},
    };
    for (const Chord& c : chords) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + (c.shift ? " with Shift" : ""));
        // Each listed chord must make the press return true and send exactly its one ID.
        EXPECT_TRUE(driver->press_command_key(*g.main.MainWindow, c.key, c.shift));
        EXPECT_EQ(drain(), std::vector<gui::ReturnId>{c.id});
    }
}

// Each command key reaches the item that shows it: were two items given one chord, the key of
// the second would call the first.
TEST_F(Menus, EveryCommandKeyCallsTheItemThatShowsIt)
{
    g.main.MainWindow->open();
    int keyed = 0;
    for (gui::MenuItem* item : g.main.MainMenustrip->items()) {
        if (item->separator() || item->key().empty())
            continue;
        SCOPED_TRACE(item->label());
        // The mouse choice runs first and records what the item sends, so the key press is checked
        // against the item's real result rather than against a table.
        driver->choose(*item);
        const std::vector<gui::ReturnId> chosen = drain();
        // The chord comes from the strip's own mapping of the item, not from decoding the shown
        // key text, so the Shift rule is whatever the strip applies.
        const std::optional<gui::KeyChord> chord = g.main.MainMenustrip->chord(*item);
        ASSERT_TRUE(chord.has_value());
        EXPECT_TRUE(driver->press_command_key(*g.main.MainWindow, chord->key, chord->shift));
        EXPECT_EQ(drain(), chosen);
        ++keyed;
    }
    // 30 of the 34 items show a key: every item except About GTK, Transparent background, Text's
    // Edit and Preferences.
    EXPECT_EQ(keyed, 30);
}

TEST_F(Menus, NoTwoItemsSendTheSameCommand)
{
    g.main.MainWindow->open();
    std::set<gui::ReturnId> sent;
    for (gui::MenuItem* item : g.main.MainMenustrip->items()) {
        if (item->separator())
            continue;
        SCOPED_TRACE(item->label());
        driver->choose(*item);
        // Every ID from each choice goes into the set, so a false insert means an earlier item, or
        // an earlier ID of this same choice, sent that ID.
        for (gui::ReturnId id : drain())
            EXPECT_TRUE(sent.insert(id).second) << "ID " << id << " is sent twice";
    }
}

TEST_F(Menus, CommandKeysWorkFromEveryToolWindow)
{
    g.main.MainWindow->open();
    // Only one tool window is open at a time: each is opened, keyed and closed before the next, so
    // every pass tests the keys from that window alone.
    for (gui::Window* window : {g.object_palette.ObjectWindow, g.attribute.AttributeWindow, g.text.TextEditorWindow,
                                g.settings.SettingsWindow}) {
        SCOPED_TRACE(window->title());
        window->open();
        EXPECT_TRUE(driver->press_command_key(*window, 'q'));
        EXPECT_TRUE(driver->press_command_key(*window, 'a'));
        EXPECT_TRUE(driver->press_command_key(*window, 'p', true));
        // The IDs arrive in press order: q is Quit (-1), a is Attribute (31) and Shift-p is Print
        // (10).
        EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{-1, 31, 10}));
        window->close();
    }
}

TEST_F(Menus, TransparentBackgroundIsACheckItemThatFollowsEachChoice)
{
    g.main.MainWindow->open();
    gui::MenuItem* item = g.main.MainMenustrip->find("Transparent background...");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->check_item());
    EXPECT_FALSE(item->checked());
    // Both choices are drained together at the end, so each toggle must send 112 while the checked
    // state goes false, true, false.
    driver->choose(*item);
    EXPECT_TRUE(item->checked());
    driver->choose(*item);
    EXPECT_FALSE(item->checked());
    EXPECT_EQ(drain(), (std::vector<gui::ReturnId>{112, 112}));
}

TEST_F(Menus, TheCanvasContextMenuOpensTheAttributes)
{
    g.main.MainWindow->open();
    ASSERT_EQ(g.main.ContextMenu->menus().size(), 1u);
    EXPECT_EQ(g.main.ContextMenu->menus()[0]->title(), "Object...");
    ASSERT_EQ(g.main.ContextMenu->items().size(), 1u);
    EXPECT_EQ(g.main.ContextMenu->items()[0]->label(), "Attribute...");
    EXPECT_EQ(g.main.ContextMenu->items()[0]->key(), "");
    // Chosen on the canvas, the context item sends 31, the same ID as the main menu's Attribute
    // item.
    driver->choose_context_item(*g.main.Canvas, "Attribute...");
    EXPECT_EQ(drain(), std::vector<gui::ReturnId>{31});
}

}  // namespace
}  // namespace tivaro::app_testing
