#pragma once
// Whole runs of the program through the headless back end: start-up, the input loop with what
// a test has the user do, and the quit. Settings live in a folder of the test, so a second run
// in the same test is a restart that finds what the first one stored.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/start_up/program.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/settings_store.h"
#include "platform/gui/test_driver.h"

namespace tivaro::app_testing {

class ProgramRun : public ::testing::Test {
protected:
    ProgramRun();
    ~ProgramRun() override;

    // Starts the program with the file, if any. script runs once the start-up is done, with the
    // driver of this run: it checks the start and queues (with driver.then) what the user does,
    // ending with a quit. Requesters of the start-up itself are scripted on back_end before.
    // Returns run_application's result.
    int run(const std::function<void(gui::TestDriver&)>& script, const std::optional<std::string>& file = {});

    // Chooses "Quit..." from the main window's menu, answering the question with "Yes" when
    // asked is true.
    void quit(gui::TestDriver& driver, bool asked = true);
    // Opens the Settings window through "Preferences...".
    void open_settings(gui::TestDriver& driver);

    // What the runs work on and leave behind.
    Program program;
    // The program's document, editing state, page image and gadgets, as the tests name them.
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    PageImage& page_image = program.page_image;
    Gadgets& g = program.gadgets;
    // The back end of the next run; each run gets a fresh one, as a new process would.
    std::unique_ptr<gui::HeadlessBackEnd> back_end;
    std::filesystem::path folder;
    gui::SettingsLocations settings;
};

}  // namespace tivaro::app_testing
