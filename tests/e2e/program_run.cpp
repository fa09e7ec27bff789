/*
 * Runs the whole program once per call to run, inside a gtest fixture. The constructor gives each
 * test a fresh headless back end, a fresh folder, and settings paths in that folder (current,
 * persistent, windows). run resets the shared Program and starts the application with those
 * settings, then builds a TestDriver in the started callback and hands it to the script. After the
 * run ends, run checks that the back end used up the script and swaps in a new back end for any
 * later run. The destructor frees the page image and renews the document left behind.
 */
#include "program_run.h"

#include "app/commands/app_services.h"
#include "app/start_up/run_application.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "isolated_folders.h"
#include "render/page_image.h"
#include "tests/support/program_state.h"

namespace tivaro::app_testing {

ProgramRun::ProgramRun()
    : back_end(std::make_unique<gui::HeadlessBackEnd>()),
      folder(gui::testing::fresh_folder("run")), settings{folder / "current" / "Tivaro.prefs",
                                                          folder / "persistent" / "Tivaro.prefs",
                                                          folder / "persistent" / "Tivaro.windows"}
{
}

ProgramRun::~ProgramRun()
{
    free_page_image(page_image);
    renew_document(doc);
}

// The driver is made only inside started, once the Application exists, so the script's direct
// checks see the state as it is after start-up and before any queued step.
int ProgramRun::run(const std::function<void(gui::TestDriver&)>& script, const std::optional<std::string>& file)
{
    test::reset_program_state(program);
    std::unique_ptr<gui::TestDriver> driver;
    RunOptions options;
    options.settings = settings;
    options.started = [&](gui::Application& app) {
        driver = std::make_unique<gui::TestDriver>(app, *back_end);
        script(*driver);
    };
    const int result = run_application(program, *back_end, file, options);
    // script_done is false if the program quit while queued steps or scripted answers were still
    // waiting.
    EXPECT_TRUE(back_end->script_done()) << "the run ended before its script";
    // The driver is dropped before the back end it was built on is replaced.
    driver.reset();
    back_end = std::make_unique<gui::HeadlessBackEnd>();
    return result;
}

void ProgramRun::quit(gui::TestDriver& driver, bool asked)
{
    // Choosing the menu is queued, so the quit comes after every step the script queued before it.
    driver.then([this, &driver] { driver.choose_menu(*g.main.MainWindow, "Quit..."); });
    if (asked)
        driver.answer_requester("Yes", "Should the program really quit ?");
}

void ProgramRun::open_settings(gui::TestDriver& driver)
{
    driver.then([this, &driver] { driver.choose_menu(*g.main.MainWindow, "Preferences..."); });
}

}  // namespace tivaro::app_testing
