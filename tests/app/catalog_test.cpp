/*
 * Checks the string catalog. get_string returns built-in English texts by number. A catalog file
 * under the program folder for the user's language replaces them when its version and revision
 * match what open_catalog_in asks for. localize_gui copies whichever texts are current into the
 * menu and label tables. The fixture gives each test its own temporary program folder and a German
 * LANG. TearDown closes the catalog and runs localize_gui again, so later tests see English
 * tables.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/start_up/catalog.h"
#include "app/start_up/label_arrays.h"
#include "app/start_up/localize_gui.h"
#include "app/windows/menu_tables.h"
#include "platform/sys/catalog_file.h"

namespace tivaro {
namespace {

TEST(BuiltinStrings, AreFoundByNumberWithoutACatalog)
{
    // The catalog is closed first so that one left open elsewhere cannot change these texts;
    // closing with none open must be harmless.
    close_catalog();
    EXPECT_STREQ(get_string(9), "Quit...");
    EXPECT_STREQ(get_string(71), "Info");
    EXPECT_STREQ(get_string(0), "Project");
    EXPECT_STREQ(get_string(125), "Size");
    EXPECT_STREQ(get_string(194), "Change Picture...");
}

TEST(BuiltinStrings, KeepTheirTextEscapesAndLineFeeds)
{
    // Escape sequences, embedded line feeds and padding spaces come back byte for byte, so the
    // texts are neither trimmed nor reflowed.
    EXPECT_STREQ(get_string(107), "\033cWidth");
    EXPECT_STREQ(get_string(161), "\033c\033b\033uName");
    EXPECT_STREQ(get_string(160), "Mouse\naction");
    EXPECT_STREQ(get_string(187), "\033cError !\n\n\033cI can't save TVO-Files !");
    EXPECT_STREQ(get_string(116), "      Create      ");
    EXPECT_TRUE(std::string_view(get_string(193)).ends_with("/gfx/misc/SVGTools-1.2.2-bin.lha"));
}

TEST(BuiltinStrings, NumbersOutsideTheTableGiveAnEmptyText)
{
    // 195 is one past 194, the highest number that has a text; the int limits test both ends of
    // the range check. The result must never be null, only empty.
    for (int number : {-1, 195, 196, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(number);
        const char* text = get_string(number);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
    }
}

// A program folder of its own with a catalog for German, and a German user.
class CatalogTest : public ::testing::Test {
protected:
    // Each locale variable's value, or its absence, goes into saved_ in LocaleVariables order. All
    // are then unset so that only LANG picks the language.
    void SetUp() override
    {
        for (const char* name : LocaleVariables) {
            const char* value = std::getenv(name);
            saved_.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", "de_DE.UTF-8", 1);
        // mkdtemp rewrites the trailing XXXXXX in place, which is why a mutable string's data() is
        // passed; if it fails, the ASSERT ends SetUp.
        std::string pattern = (std::filesystem::temp_directory_path() / "tivaro-catalog-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        program_dir_ = pattern;
        // catalog_path puts the German catalog under catalogs/de of this folder, so that folder
        // must exist before any write.
        std::filesystem::create_directories(program_dir_ + "/catalogs/de");
    }

    // Runs in reverse: close, relocalize the global tables, delete the folder, then restore each
    // variable by the same index i used in SetUp.
    void TearDown() override
    {
        close_catalog();
        localize_gui();
        std::filesystem::remove_all(program_dir_);
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(LocaleVariables[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(LocaleVariables[i]);
            }
        }
    }

    std::string catalog_path() const { return program_dir_ + "/catalogs/de/Tivaro.catalog"; }

    // Five numbers that have built-in texts, plus 500, which lies beyond the table, so a test can
    // show that the catalog cannot add numbers.
    void write_catalog(std::uint16_t version, std::uint16_t revision)
    {
        write_strings(version, revision,
                      {{9, "Beenden..."},
                       {11, "Durchsichtiger Hintergrund..."},
                       {41, "Objekt..."},
                       {52, "Keine Farbe"},
                       {71, "Übersicht"},
                       {500, "not a number the program has"}});
    }

    // Each call replaces any earlier file at catalog_path with exactly these strings; a failed
    // write fails the test at once.
    void write_strings(std::uint16_t version, std::uint16_t revision, std::map<std::uint32_t, std::string> strings)
    {
        StringCatalog catalog;
        catalog.version = version;
        catalog.revision = revision;
        catalog.strings = std::move(strings);
        ASSERT_TRUE(write_catalog_file(catalog_path(), catalog));
    }

    // Asks for version 1, revision 1; the tests expect 1 when the catalog is taken and 0
    // otherwise.
    int open() { return open_catalog_in(program_dir_, "Tivaro.catalog", 1, 1); }

    static constexpr const char* LocaleVariables[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    std::vector<std::optional<std::string>> saved_;
    std::string program_dir_;
};

TEST_F(CatalogTest, AMatchingCatalogReplacesTheBuiltinTexts)
{
    write_catalog(1, 1);
    EXPECT_EQ(open(), 1);
    EXPECT_STREQ(get_string(9), "Beenden...");
    EXPECT_STREQ(get_string(71), "Übersicht");
    // Numbers the catalog lacks keep their built-in texts; out of range stays empty.
    EXPECT_STREQ(get_string(21), "Rectangle...");
    // 500 is in the catalog yet reads empty: only numbers inside the built-in table are looked up.
    EXPECT_STREQ(get_string(500), "");
    EXPECT_STREQ(get_string(-1), "");

    // After close_catalog the built-in text is back at once, with no reload step.
    close_catalog();
    EXPECT_STREQ(get_string(9), "Quit...");
}

TEST_F(CatalogTest, ACatalogOfAnotherVersionOrRevisionIsRefused)
{
    struct Case {
        std::uint16_t version;
        std::uint16_t revision;
    };
    // Each case differs from the requested 1.1 in one part, zero included; every pass rewrites the
    // same file and expects a refusal.
    for (const Case& c : {Case{1, 2}, Case{2, 1}, Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(std::to_string(c.version) + "." + std::to_string(c.revision));
        write_catalog(c.version, c.revision);
        EXPECT_EQ(open(), 0);
        // A refused open keeps nothing of the file, so AppCatalog stays empty.
        EXPECT_FALSE(AppCatalog.has_value());
        EXPECT_STREQ(get_string(9), "Quit...");
        EXPECT_STREQ(get_string(71), "Info");
    }
}

TEST_F(CatalogTest, ADamagedCatalogLeavesTheBuiltinTexts)
{
    write_catalog(1, 1);
    // Cutting three bytes off the end must make the whole open fail rather than use part of the
    // file.
    std::filesystem::resize_file(catalog_path(), std::filesystem::file_size(catalog_path()) - 3);
    EXPECT_EQ(open(), 0);
    EXPECT_STREQ(get_string(9), "Quit...");
}

TEST_F(CatalogTest, WithoutACatalogForTheUsersLanguageTheBuiltinTextsAreUsed)
{
    write_catalog(1, 1);
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(open(), 0);
    EXPECT_STREQ(get_string(9), "Quit...");
}

TEST_F(CatalogTest, ClosingTwiceOrAfterAFailedOpenIsHarmless)
{
    // No catalog was written, so this open fails; closing twice afterwards must still leave the
    // built-ins.
    EXPECT_EQ(open(), 0);
    close_catalog();
    close_catalog();
    EXPECT_STREQ(get_string(71), "Info");
}

TEST_F(CatalogTest, LocalizeGuiPutsTheCatalogsTextsIntoMenusAndLabels)
{
    write_catalog(1, 1);
    ASSERT_EQ(open(), 1);
    localize_gui();
    // Per the position-to-number table below, menu positions 11 and 14 take numbers 9 and 11,
    // context item 0 takes 41, and the first attribute title and colour mode take 71 and 52.
    EXPECT_STREQ(MainMenuItems[11].label, "Beenden...");
    EXPECT_STREQ(MainMenuItems[14].label, "Durchsichtiger Hintergrund...");
    EXPECT_STREQ(ContextMenuItems[0].label, "Objekt...");
    EXPECT_STREQ(AttributePageTitles[0], "Übersicht");
    EXPECT_STREQ(ColourModeLabels[0], "Keine Farbe");
    // What the catalog lacks stays English; keys and IDs are untouched.
    EXPECT_STREQ(MainMenuItems[24].label, "Rectangle...");
    // Only labels change; position 7 is a separator whose label stays null.
    EXPECT_EQ(MainMenuItems[11].return_id, -1);
    EXPECT_STREQ(MainMenuItems[11].key, "Q");
    EXPECT_EQ(MainMenuItems[7].label, nullptr);

    close_catalog();
    // Closing and localizing again restores English, so localize_gui writes built-ins too, not
    // only catalog texts.
    localize_gui();
    EXPECT_STREQ(MainMenuItems[11].label, "Quit...");
    EXPECT_STREQ(AttributePageTitles[0], "Info");
}

// Each label takes the text of its own number, including those whose built-in texts are alike
// ("Save as..." 1 and 38, "Center" 58 and 67).
TEST_F(CatalogTest, EachLabelTakesItsOwnNumber)
{
    std::map<std::uint32_t, std::string> strings;
    // Each number 0 to 194 gets "#n", so every label shows which number it took, even where two
    // built-ins read alike.
    for (std::uint32_t n = 0; n < 195; ++n) {
        strings[n] = "#" + std::to_string(n);
    }
    write_strings(1, 1, strings);
    ASSERT_EQ(open(), 1);
    localize_gui();

    // Menu position and catalog number; separators and the end keep no label.
    const std::pair<int, int> menu[] = {
        {0, 0},   {1, 2},   {2, 1},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {8, 7},   {9, 8},   {11, 9},  {12, 10},
        {13, 38}, {14, 11}, {15, 12}, {16, 13}, {17, 14}, {18, 15}, {19, 16}, {20, 17}, {21, 18}, {22, 19}, {23, 20},
        {24, 21}, {25, 22}, {26, 23}, {27, 24}, {28, 25}, {29, 26}, {30, 27}, {31, 28}, {32, 29}, {33, 30}, {34, 31},
        {35, 32}, {36, 33}, {37, 34}, {38, 35}, {39, 36}, {40, 37}, {41, 39}, {43, 40}};
    // The numbers do not follow positions: position 1 takes 2, 2 takes 1, 13 takes 38. Positions
    // 7, 10 and 42 are missing because they keep no label.
    for (const auto& [position, number] : menu) {
        SCOPED_TRACE(position);
        EXPECT_EQ(std::string(MainMenuItems[static_cast<std::size_t>(position)].label), "#" + std::to_string(number));
    }
    EXPECT_STREQ(ContextMenuItems[0].label, "#41");
    EXPECT_STREQ(ContextMenuItems[1].label, "#29");

    // Joining every entry of each array also checks the array's length: an extra or missing label
    // changes the string.
    auto joined = [](std::span<const char* const> labels) {
        std::string all;
        for (const char* label : labels) {
            all += std::string(label) + " ";
        }
        return all;
    };
    EXPECT_EQ(joined(AttributePageTitles), "#71 #42 #43 #44 #45 ");
    EXPECT_EQ(joined(ColourPageTitles), "#46 #47 #48 ");
    EXPECT_EQ(joined(PictureEffectLabels), "#49 #50 #51 ");
    // The colour modes take 54 last, not in number order.
    EXPECT_EQ(joined(ColourModeLabels), "#52 #53 #55 #56 #54 ");
    EXPECT_EQ(joined(ValignLabels), "#57 #58 #59 ");
    EXPECT_EQ(joined(BulletLabels), "#60 #61 #62 #63 #64 ");
    EXPECT_EQ(joined(AlignLabels), "#65 #66 #67 ");
    EXPECT_EQ(joined(QuoteLabels), "#68 #69 #70 ");
    EXPECT_EQ(joined(UnderlineLabels), "#72 #73 #74 ");
}

}  // namespace
}  // namespace tivaro
