// The settings: "Save", "Use" and "Cancel", the load at start-up and the switches the Settings
// window drives.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/start_up/settings.h"
#include "app/windows/gadgets.h"
#include "canvas/bubbles.h"
#include "core/document.h"
#include "core/text_field.h"
#include "program_run.h"
#include "render/page_image.h"

namespace tivaro::app_testing {
namespace {

using Settings = ProgramRun;

// Stored value of a persistence ID, or none.
std::optional<gui::Value> stored(const std::filesystem::path& file, int id)
{
    // Gives nullopt both when the file cannot be read and when the ID is not in it.
    const auto values = gui::read_settings_file(file);
    if (!values || !values->contains(id))
        return std::nullopt;
    return values->at(id);
}

// The changes made in the Settings window are checked in the next step, because each takes effect
// at once. Save then writes both stores, and the second run must load every value before its
// script starts, including the page size typed before Save.
TEST_F(Settings, SaveThenRestartBringsEveryValueBack)
{
    const std::string patterns = (folder / "my patterns").string();
    run([&](gui::TestDriver& d) {
        open_settings(d);
        d.then([&] {
            d.tick(*g.settings.RulerCheckmark);
            d.pick(*g.settings.UnitCycle, "inch");
            d.tick(*g.settings.AutoCloseCheckmark);
            d.tick(*g.settings.BubblesCheckmark);
            d.untick(*g.settings.ConfirmQuitCheckmark);
            d.untick(*g.settings.ConfirmDeleteCheckmark);
            // Entering the path ends with Return, so the pattern folder is applied right away.
            d.enter(*g.settings.PatternPathString, patterns);
        });
        d.then([&] {
            EXPECT_FALSE(ed.HideRuler);
            EXPECT_EQ(text_of(doc.ObjectTable[0].unit), "inch");
            EXPECT_FALSE(program.preferences.KeepToolWindows);
            EXPECT_FALSE(ed.HideBubbles);
            EXPECT_FALSE(program.preferences.ConfirmQuit);
            EXPECT_FALSE(program.preferences.ConfirmDelete);
            EXPECT_EQ(program.preferences.PatternFolder, patterns);
            d.tick(*g.settings.AutoOpenCheckmark);
        });
        d.then([&] {
            EXPECT_TRUE(g.tools.ToolsWindow->is_open());
            EXPECT_TRUE(g.object_palette.ObjectWindow->is_open());
            g.size.SizeWindow->open();
            d.enter(*g.size.PageWidthString, "21cm");
            d.enter(*g.size.PageHeightString, "29,7cm");
            // The page size is set just before Save, so the stores hold 21cm x 29,7cm as text,
            // which the restart reads back as 595 x 841.
            d.press(*g.settings.SettingsSaveButton);
        });
        d.then([&] {
            EXPECT_FALSE(g.settings.SettingsWindow->is_open());
            EXPECT_TRUE(g.settings.RulerCheckmark->selected());  // the values stay in the gadgets
            // Confirm quit was unticked, so quit() would wait for a question that never comes; the
            // menu is chosen directly instead.
            d.choose_menu(*g.main.MainWindow, "Quit...");        // no question: the dialogue is off
        });
    });
    EXPECT_TRUE(std::filesystem::exists(settings.persistent));
    EXPECT_TRUE(std::filesystem::exists(settings.current));

    run([&](gui::TestDriver& d) {
        // The load carried the settings into the switches before the first render.
        EXPECT_FALSE(ed.HideRuler);
        EXPECT_EQ(text_of(doc.ObjectTable[0].unit), "inch");
        EXPECT_FALSE(program.preferences.KeepToolWindows);
        EXPECT_FALSE(ed.HideBubbles);
        EXPECT_TRUE(program.preferences.AutoOpenToolWindows);
        EXPECT_TRUE(g.tools.ToolsWindow->is_open());
        EXPECT_TRUE(g.object_palette.ObjectWindow->is_open());
        // A pattern folder the user saved survives the start.
        EXPECT_EQ(g.settings.PatternPathString->contents(), patterns);
        EXPECT_EQ(program.preferences.PatternFolder, patterns);
        EXPECT_EQ(doc.PageWidth, 595.0);
        EXPECT_EQ(doc.PageHeight, 841.0);
        d.then([this] {
            // The confirmations follow their check marks through the loop.
            EXPECT_FALSE(program.preferences.ConfirmQuit);
            EXPECT_FALSE(program.preferences.ConfirmDelete);
        });
        // asked is false because the saved settings keep the quit question off.
        quit(d, false);
    });
}

// Use writes only the current store, while Save writes both. Persistence ID 15 stores the ruler
// check mark, which is the inverse of ed.HideRuler.
TEST_F(Settings, UseStoresForThisSessionOnlyAndSaveForGood)
{
    // Saved for good with the rulers on ...
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] {
            d.tick(*g.settings.RulerCheckmark);
            d.press(*g.settings.SettingsSaveButton);
        });
        quit(d);
    });
    // ... then used for this session with the rulers off.
    run([this](gui::TestDriver& d) {
        EXPECT_FALSE(ed.HideRuler);
        open_settings(d);
        d.then([this, &d] {
            d.untick(*g.settings.RulerCheckmark);
            d.press(*g.settings.SettingsUseButton);
        });
        d.then([this] { EXPECT_FALSE(g.settings.SettingsWindow->is_open()); });
        quit(d);
    });
    // The persistent store keeps the earlier Save (1, rulers on), while the current store has the
    // Use (0, rulers off).
    EXPECT_EQ(stored(settings.persistent, 15), gui::Value(std::int64_t{1}));
    EXPECT_EQ(stored(settings.current, 15), gui::Value(std::int64_t{0}));

    // A restart in the same session finds the session's settings ...
    run([this](gui::TestDriver& d) {
        EXPECT_TRUE(ed.HideRuler);
        quit(d);
    });
    // ... a fresh session (no current store) the saved ones.
    std::filesystem::remove(settings.current);
    run([this](gui::TestDriver& d) {
        EXPECT_FALSE(ed.HideRuler);
        quit(d);
    });
}

// The tick takes effect as soon as it is made. Cancel only closes the window and writes neither
// store, so neither file exists after the run.
TEST_F(Settings, CancelOnlyClosesTheWindowAndTheChangeStaysInForce)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] {
            d.tick(*g.settings.RulerCheckmark);
            d.press(*g.settings.SettingsCancelButton);
        });
        d.then([this] {
            EXPECT_FALSE(g.settings.SettingsWindow->is_open());
            EXPECT_TRUE(g.settings.RulerCheckmark->selected());
            EXPECT_FALSE(ed.HideRuler);
        });
        quit(d);
    });
    EXPECT_FALSE(std::filesystem::exists(settings.current));
    EXPECT_FALSE(std::filesystem::exists(settings.persistent));
}

// The one check mark opens both the tools window and the object window when ticked, and closes
// both when unticked.
TEST_F(Settings, AutomaticallyOpenOpensAndClosesBothPalettesAtOnce)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] { d.tick(*g.settings.AutoOpenCheckmark); });
        d.then([this, &d] {
            EXPECT_TRUE(g.tools.ToolsWindow->is_open());
            EXPECT_TRUE(g.object_palette.ObjectWindow->is_open());
            d.untick(*g.settings.AutoOpenCheckmark);
        });
        d.then([this] {
            EXPECT_FALSE(program.preferences.AutoOpenToolWindows);
            EXPECT_FALSE(g.tools.ToolsWindow->is_open());
            EXPECT_FALSE(g.object_palette.ObjectWindow->is_open());
        });
        quit(d);
    });
}

TEST_F(Settings, RulersAppearOnThePageWhenSwitchedOn)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] { d.tick(*g.settings.RulerCheckmark); });
        d.then([this] {
            // The ruler band along the top edge is no longer the white of the page.
            const auto* pixels =
                reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(page_image.surface.get()));
            // The surface's stride is in bytes, so dividing by 4 gives the number of 32-bit pixels
            // in one row.
            const int stride = cairo_image_surface_get_stride(page_image.surface.get()) / 4;
            int marked = 0;
            // Row 5 counts as the ruler band; it is scanned across the page's 595 points for any
            // pixel that is not opaque white.
            for (int x = 0; x < 595; ++x)
                marked += pixels[5 * stride + x] != 0xFFFFFFFFu ? 1 : 0;
            EXPECT_GT(marked, 0);
        });
        quit(d);
    });
}

// The store folders would have to be created under a plain file, which fails, so Use must raise a
// requester saying the store "could not be written".
TEST_F(Settings, AStoreThatCannotBeWrittenIsReported)
{
    // The store's folder would have to be where a plain file is.
    const auto blocker = folder / "blocked";
    std::ofstream(blocker) << "not a folder";
    settings.current = blocker / "Tivaro.prefs";
    settings.persistent = blocker / "persistent.prefs";
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([this, &d] { d.press(*g.settings.SettingsUseButton); });
        d.answer_requester("OK", "could not be written");
        quit(d);
    });
}

}  // namespace
}  // namespace tivaro::app_testing
