/*
 * Checks saving and loading of gadget values and window positions across program runs on the same
 * folders. ProgramRun builds an application with four gadgets tagged by persist IDs and one
 * untagged gadget. A test destroys one run and builds another on the same folder to act as a
 * restart, then calls load_settings() itself. Saving goes to a current store, a persistent one or
 * both, chosen by SettingsScope, and loading prefers the current store and falls back to the
 * persistent one. write_settings_file and read_settings_file are also tested directly for
 * whole-file writes under concurrent savers.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "model_fixture.h"
#include "platform/gui/choice.h"
#include "platform/gui/settings_store.h"
#include "platform/gui/slider.h"
#include "platform/gui/string_gadget.h"

namespace tivaro::gui::testing {
namespace {

// One run of a small program: a window with persisted gadgets of each kind. Made afresh for a
// "restart" on the same folders.
struct ProgramRun {
    // back_end is declared before app and app before driver, and members are built in declaration
    // order. Each object therefore exists before the member that takes it.
    explicit ProgramRun(const std::filesystem::path& folder)
        : app(test_info(), back_end, locations_in(folder)), driver(app, back_end)
    {
        auto root = std::make_unique<Group>();
        zoom = root->add(std::make_unique<StringGadget>("100%"));
        // The persist IDs 1, 2, 3 and 15 are the numbers at the start of stored lines. unsaved
        // gets none, so its value is never written.
        zoom->set_persist_id(1);
        format = root->add(std::make_unique<Cycle>(std::vector<std::string>{"PDF", "EPS", "SVG"}));
        format->set_persist_id(2);
        from = root->add(std::make_unique<Slider>(1, 100, 1));
        from->set_persist_id(3);
        ruler = root->add(std::make_unique<Checkmark>(false));
        ruler->set_persist_id(15);
        unsaved = root->add(std::make_unique<StringGadget>("not kept"));
        auto w = std::make_unique<Window>("Settings", std::move(root));
        // The window ID is the key its position is kept under between runs.
        w->set_window_id(make_window_id('S', 'E', 'T', 'T'));
        window = app.add_window(std::move(w));
        window->open();
    }

    void change_everything()
    {
        // The text holds a newline, quotes and a backslash, so the store's line format must escape
        // them to bring the text back intact.
        driver.enter(*zoom, "Seite\n\"quoted\"\\");
        driver.pick(*format, "SVG");
        driver.move_slider(*from, 12);
        driver.tick(*ruler);
        driver.enter(*unsaved, "changed");
    }

    HeadlessBackEnd back_end;
    Application app;
    TestDriver driver;
    Window* window = nullptr;
    StringGadget* zoom = nullptr;
    Cycle* format = nullptr;
    Slider* from = nullptr;
    Checkmark* ruler = nullptr;
    StringGadget* unsaved = nullptr;
};

class Settings : public ::testing::Test {
protected:
    std::filesystem::path folder = fresh_folder("settings");
};

TEST_F(Settings, SaveComesBackAfterARestart)
{
    {
        ProgramRun first(folder);
        first.change_everything();
        ASSERT_TRUE(first.app.save_settings(SettingsScope::CurrentAndPersistent));
    }
    ProgramRun second(folder);
    // Building a run loads nothing: the gadgets keep their defaults until load_settings().
    EXPECT_EQ(second.zoom->contents(), "100%");  // the defaults until the load
    ASSERT_TRUE(second.app.load_settings());
    EXPECT_EQ(second.zoom->contents(), "Seite\n\"quoted\"\\");
    // Index 2 is SVG and 12 is the moved slider value. The untagged string is back to "not kept"
    // although the first run changed it.
    EXPECT_EQ(second.format->active(), 2);
    EXPECT_EQ(second.from->value(), 12);
    EXPECT_TRUE(second.ruler->selected());
    EXPECT_EQ(second.unsaved->contents(), "not kept");
}

// Settings kept elsewhere (a dotfiles folder) and linked into place stay linked: saving
// replaces the file the link points to, and the next start reads it through the link.
TEST_F(Settings, ALinkedSettingsFileStaysALink)
{
    const SettingsLocations where = locations_in(folder);
    const std::filesystem::path dotfiles = folder / "dotfiles";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(where.persistent.parent_path());
    std::ofstream(dotfiles / "Tivaro.prefs") << "";
    // Before the first run, the persistent path is already a link to a file in another folder.
    std::filesystem::create_symlink(dotfiles / "Tivaro.prefs", where.persistent);
    {
        ProgramRun first(folder);
        first.change_everything();
        ASSERT_TRUE(first.app.save_settings(SettingsScope::CurrentAndPersistent));
    }
    // Saving went through the link: the path is still a link, and the file it points to now has
    // content.
    EXPECT_TRUE(std::filesystem::is_symlink(where.persistent));
    EXPECT_GT(std::filesystem::file_size(dotfiles / "Tivaro.prefs"), 0u);
    // Removing the current store makes the load read the persistent path, and so read through the
    // link.
    std::filesystem::remove(where.current);
    ProgramRun second(folder);
    ASSERT_TRUE(second.app.load_settings());
    EXPECT_EQ(second.format->active(), 2);
}

TEST_F(Settings, UseWritesOnlyTheCurrentStore)
{
    {
        ProgramRun first(folder);
        first.change_everything();
        ASSERT_TRUE(first.app.save_settings(SettingsScope::Current));
    }
    const SettingsLocations where = locations_in(folder);
    EXPECT_TRUE(std::filesystem::exists(where.current));
    // Scope Current writes only the current store.
    EXPECT_FALSE(std::filesystem::exists(where.persistent));

    // A freshly booted system has no current store: start-up falls back to the persistent
    // one, which "Use" never wrote.
    std::filesystem::remove(where.current);
    ProgramRun after_boot(folder);
    // With no store present, load_settings returns false and the format stays at index 0.
    EXPECT_FALSE(after_boot.app.load_settings());
    EXPECT_EQ(after_boot.format->active(), 0);
}

TEST_F(Settings, StartUpPrefersTheCurrentStoreAndFallsBackToThePersistentOne)
{
    {
        ProgramRun first(folder);
        first.driver.pick(*first.format, "EPS");
        first.app.save_settings(SettingsScope::CurrentAndPersistent);
        first.driver.pick(*first.format, "SVG");
        // After the first save both stores hold EPS. The second save changes only the current
        // store to SVG.
        first.app.save_settings(SettingsScope::Current);
    }
    {
        ProgramRun second(folder);
        second.app.load_settings();
        EXPECT_EQ(second.format->active_text(), "SVG");
    }
    // Without the current store, the third run falls back to the persistent one and finds EPS.
    std::filesystem::remove(locations_in(folder).current);
    ProgramRun third(folder);
    third.app.load_settings();
    EXPECT_EQ(third.format->active_text(), "EPS");
}

TEST_F(Settings, LoadingNotifiesLikeAChangeOfTheProgram)
{
    {
        ProgramRun first(folder);
        first.change_everything();
        first.app.save_settings(SettingsScope::Current);
    }
    ProgramRun second(folder);
    // The triggers are registered before the load, so the sets made by the load reach them.
    second.ruler->notify(Attr::Selected, Trigger::on(1), 192);
    second.format->notify(Attr::Active, Trigger::every_change(), 2);
    second.from->notify(Attr::NumericValue, Trigger::every_change(), 3);
    second.app.load_settings();
    std::vector<ReturnId> ids;
    for (ReturnId id = second.app.input(); id != ReturnIdNone; id = second.app.input())
        ids.push_back(id);
    // The IDs are sorted because only which IDs arrive is checked, not the order in which gadgets
    // are loaded. The ticked ruler matches on(1) and gives 192, the format change gives 2 and the
    // slider gives 3.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<ReturnId>{2, 3, 192}));
}

TEST_F(Settings, BrokenOrForeignLinesAreSkipped)
{
    const SettingsLocations where = locations_in(folder);
    std::filesystem::create_directories(where.current.parent_path());
    // Lines read "id type value". "2 i 1" sets the format to index 1 and "15 i 1" ticks the ruler.
    // The comment line, "rubbish", the negative id -4 and the non-number x for id 3 lead to no
    // change, and a type that does not fit its gadget is ignored.
    std::ofstream(where.current) << "# comment\n2 i 1\n3 s twelve\n1 i 5\nrubbish\n15 i 1\n-4 i 2\n3 i x\n";
    ProgramRun run(folder);
    // The load still reports success although some lines were skipped.
    ASSERT_TRUE(run.app.load_settings());
    EXPECT_EQ(run.format->active(), 1);
    EXPECT_EQ(run.from->value(), 1);          // a text stored for a slider is left alone
    EXPECT_EQ(run.zoom->contents(), "100%");  // a number stored for a string likewise
    EXPECT_TRUE(run.ruler->selected());
}

TEST_F(Settings, DefaultLocationsFollowTheEnvironment)
{
    const auto locations = settings_locations("Tivaro");
    const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
    // Each store sits in a "tivaro" folder under its base directory, and the windows file shares
    // the persistent store's folder.
    EXPECT_EQ(locations.persistent, config / "tivaro" / "Tivaro.prefs");
    EXPECT_EQ(locations.current, runtime / "tivaro" / "Tivaro.prefs");
    EXPECT_EQ(locations.windows.parent_path(), locations.persistent.parent_path());

    const std::string saved = runtime.string();
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::filesystem::path cache = std::getenv("XDG_CACHE_HOME");
    EXPECT_EQ(settings_locations("Tivaro").current, cache / "tivaro" / "current" / "Tivaro.prefs");
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// Two programs that save their settings at the same moments: every file a reader finds is the
// whole file of one of them, and no temporary file is left.
TEST_F(Settings, TwoProgramsSavingAtOnceEachWriteAWholeFile)
{
    const std::filesystem::path file = folder / "Tivaro.prefs";
    const auto values_of = [](int program) {
        SettingsValues values;
        // There are 44 values of 2000 characters, all the letter 'a' for program 0 and 'b' for
        // program 1. A file mixing the two therefore matches neither.
        for (int id = 1; id <= 44; ++id)
            values[id] = std::string(2000, static_cast<char>('a' + program));
        return values;
    };
    // The file is written once before forking, so readers find a whole file from the start.
    ASSERT_TRUE(write_settings_file(file, values_of(0)));
    std::vector<pid_t> writers;
    for (int program = 0; program < 2; ++program) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        // Each child writes 200 times and exits with its count of failed writes as the status.
        // _exit ends the copied process without running the test framework's exit handling.
        if (writer == 0) {
            int failures = 0;
            for (int i = 0; i < 200; ++i)
                failures += write_settings_file(file, values_of(program)) ? 0 : 1;
            ::_exit(failures);
        }
        writers.push_back(writer);
    }
    int torn = 0;
    for (int i = 0; i < 200; ++i) {
        const auto read = read_settings_file(file);
        // A read counts as torn when it fails or matches neither program's values.
        if (!read || (*read != values_of(0) && *read != values_of(1)))
            ++torn;
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        // Every child must exit normally with status 0, meaning none of its writes failed.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(torn, 0);
    const auto last = read_settings_file(file);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(*last == values_of(0) || *last == values_of(1));
    // The fresh folder holds only the settings file, so no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(Settings, WindowPositionsAreKeptByWindowId)
{
    {
        ProgramRun first(folder);
        first.driver.move_window(*first.window, 140, 60);
        // The second run never calls load_settings. Opening a window with the same window ID is
        // enough to restore its position.
        first.window->close();
    }
    ProgramRun second(folder);
    // The window was opened by the run: it comes back where it was left.
    EXPECT_EQ(second.window->get_int(Attr::Left), 140);
    EXPECT_EQ(second.window->get_int(Attr::Top), 60);
}

}  // namespace
}  // namespace tivaro::gui::testing
