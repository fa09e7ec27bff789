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

namespace tivaro::testing {
namespace {

using Settings = ProgramRun;

// Stored value of a persistence ID, or none.
std::optional<gui::Value> stored(const std::filesystem::path& file, int id)
{
    const auto values = gui::read_settings_file(file);
    if (!values || !values->contains(id))
        return std::nullopt;
    return values->at(id);
}

TEST_F(Settings, SaveThenRestartBringsEveryValueBack)
{
    const std::string patterns = (folder / "my patterns").string();
    run([&](gui::TestDriver& d) {
        open_settings(d);
        d.then([&] {
            d.tick(*RulerCheckmark);
            d.pick(*UnitCycle, "inch");
            d.tick(*AutoCloseCheckmark);
            d.tick(*BubblesCheckmark);
            d.untick(*ConfirmQuitCheckmark);
            d.untick(*ConfirmDeleteCheckmark);
            d.enter(*PatternPathString, patterns);
        });
        d.then([&] {
            EXPECT_EQ(ed.HideRuler, 0);
            EXPECT_EQ(text_of(doc.ObjectTable[0].unit), "inch");
            EXPECT_EQ(program.preferences.KeepToolWindows, 0);
            EXPECT_EQ(ed.HideBubbles, 0);
            EXPECT_EQ(program.preferences.ConfirmQuit, 0);
            EXPECT_EQ(program.preferences.ConfirmDelete, 0);
            EXPECT_EQ(PatternFolder, patterns);
            d.tick(*AutoOpenCheckmark);
        });
        d.then([&] {
            EXPECT_TRUE(ToolsWindow->is_open());
            EXPECT_TRUE(ObjectWindow->is_open());
            SizeWindow->open();
            d.enter(*PageWidthString, "21cm");
            d.enter(*PageHeightString, "29,7cm");
            d.press(*SettingsSaveButton);
        });
        d.then([&] {
            EXPECT_FALSE(SettingsWindow->is_open());
            EXPECT_TRUE(RulerCheckmark->selected());  // the values stay in the gadgets
            d.choose_menu(*MainWindow, "Quit...");   // no question: the dialogue is off
        });
    });
    EXPECT_TRUE(std::filesystem::exists(settings.persistent));
    EXPECT_TRUE(std::filesystem::exists(settings.current));

    run([&](gui::TestDriver& d) {
        // The load carried the settings into the switches before the first render.
        EXPECT_EQ(ed.HideRuler, 0);
        EXPECT_EQ(text_of(doc.ObjectTable[0].unit), "inch");
        EXPECT_EQ(program.preferences.KeepToolWindows, 0);
        EXPECT_EQ(ed.HideBubbles, 0);
        EXPECT_EQ(program.preferences.AutoOpenToolWindows, 1);
        EXPECT_TRUE(ToolsWindow->is_open());
        EXPECT_TRUE(ObjectWindow->is_open());
        // A pattern folder the user saved survives the start.
        EXPECT_EQ(PatternPathString->contents(), patterns);
        EXPECT_EQ(PatternFolder, patterns);
        EXPECT_EQ(doc.PageWidth, 595.0);
        EXPECT_EQ(doc.PageHeight, 841.0);
        d.then([this] {
            // The confirmations follow their check marks through the loop.
            EXPECT_EQ(program.preferences.ConfirmQuit, 0);
            EXPECT_EQ(program.preferences.ConfirmDelete, 0);
        });
        quit(d, false);
    });
}

TEST_F(Settings, UseStoresForThisSessionOnlyAndSaveForGood)
{
    // Saved for good with the rulers on ...
    run([](gui::TestDriver& d) {
        open_settings(d);
        d.then([&d] {
            d.tick(*RulerCheckmark);
            d.press(*SettingsSaveButton);
        });
        quit(d);
    });
    // ... then used for this session with the rulers off.
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(ed.HideRuler, 0);
        open_settings(d);
        d.then([&d] {
            d.untick(*RulerCheckmark);
            d.press(*SettingsUseButton);
        });
        d.then([] { EXPECT_FALSE(SettingsWindow->is_open()); });
        quit(d);
    });
    EXPECT_EQ(stored(settings.persistent, 15), gui::Value(std::int64_t{1}));
    EXPECT_EQ(stored(settings.current, 15), gui::Value(std::int64_t{0}));

    // A restart in the same session finds the session's settings ...
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(ed.HideRuler, 1);
        quit(d);
    });
    // ... a fresh session (no current store) the saved ones.
    std::filesystem::remove(settings.current);
    run([this](gui::TestDriver& d) {
        EXPECT_EQ(ed.HideRuler, 0);
        quit(d);
    });
}

TEST_F(Settings, CancelOnlyClosesTheWindowAndTheChangeStaysInForce)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([&d] {
            d.tick(*RulerCheckmark);
            d.press(*SettingsCancelButton);
        });
        d.then([this] {
            EXPECT_FALSE(SettingsWindow->is_open());
            EXPECT_TRUE(RulerCheckmark->selected());
            EXPECT_EQ(ed.HideRuler, 0);
        });
        quit(d);
    });
    EXPECT_FALSE(std::filesystem::exists(settings.current));
    EXPECT_FALSE(std::filesystem::exists(settings.persistent));
}

TEST_F(Settings, AutomaticallyOpenOpensAndClosesBothPalettesAtOnce)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([&d] { d.tick(*AutoOpenCheckmark); });
        d.then([&d] {
            EXPECT_TRUE(ToolsWindow->is_open());
            EXPECT_TRUE(ObjectWindow->is_open());
            d.untick(*AutoOpenCheckmark);
        });
        d.then([this] {
            EXPECT_EQ(program.preferences.AutoOpenToolWindows, 0);
            EXPECT_FALSE(ToolsWindow->is_open());
            EXPECT_FALSE(ObjectWindow->is_open());
        });
        quit(d);
    });
}

TEST_F(Settings, RulersAppearOnThePageWhenSwitchedOn)
{
    run([this](gui::TestDriver& d) {
        open_settings(d);
        d.then([&d] { d.tick(*RulerCheckmark); });
        d.then([this] {
            // The ruler band along the top edge is no longer the white of the page.
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(page_image.surface.get()));
            const int stride = cairo_image_surface_get_stride(page_image.surface.get()) / 4;
            int marked = 0;
            for (int x = 0; x < 595; ++x)
                marked += pixels[5 * stride + x] != 0xFFFFFFFFu ? 1 : 0;
            EXPECT_GT(marked, 0);
        });
        quit(d);
    });
}

TEST_F(Settings, AStoreThatCannotBeWrittenIsReported)
{
    // The store's folder would have to be where a plain file is.
    const auto blocker = folder / "blocked";
    std::ofstream(blocker) << "not a folder";
    settings.current = blocker / "Tivaro.prefs";
    settings.persistent = blocker / "persistent.prefs";
    run([](gui::TestDriver& d) {
        open_settings(d);
        d.then([&d] { d.press(*SettingsUseButton); });
        d.answer_requester("OK", "could not be written");
        quit(d);
    });
}

}  // namespace
}  // namespace tivaro::testing
