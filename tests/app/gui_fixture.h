#pragma once
// The whole GUI of the program, built headless as start-up builds it (icon paths, windows,
// notifications, the handlers of the GUI itself, the application services), with the test
// driver. Settings and window places go to a temporary folder of the test.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/app_services.h"
#include "app/panel/attribute_panel.h"
#include "app/start_up/build_gui.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/test_driver.h"
#include "tests/support/spy_page_view.h"

namespace tivaro::app_testing {

// A fresh empty folder under this test process's temporary root (removed at exit). The XDG
// folders and HOME point into that root before any test runs (tests/platform/gui/
// isolated_folders.h).
std::filesystem::path fresh_test_folder(const char* name);

class GuiTest : public ::testing::Test {
protected:
    GuiTest();
    ~GuiTest() override;

    // Every return ID queued so far, taken from the queue.
    std::vector<gui::ReturnId> drain();
    // Opens every window, as a user would find them, so that the driver may act everywhere.
    void open_all_windows();
    // After a fresh document (test::reset_document) and the panel's services: the rendered
    // pages are followed by the object list and no longer shown on the canvas.
    void follow_pages_in_the_object_list();
    // A fresh document (test::reset_document) in the program: its pages are then only rendered,
    // into the program's page image, and shown nowhere.
    void reset_document();
    // Shows a record of the program's document in the panel.
    void show_object_properties(int index) { tivaro::show_object_properties(g, program.doc, program.panel, index); }

    std::filesystem::path folder;
    // The run's state as the program has it, reached by the handlers.
    Program program;
    // The program's document and editing state, which the tests set up and read.
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    // The windows and gadgets of the program, which the tests drive and read.
    Gadgets& g = program.gadgets;
    gui::HeadlessBackEnd back_end;
    ApplicationOwner app;
    std::unique_ptr<gui::TestDriver> driver;
    // The rendered pages are shown on the canvas; the object list does not follow them.
    test::SpyPageView shown_pages{program.doc, program.ed, program.page_image, program.text_work};
    // After a fresh document: the rendered pages are not shown and the object list does not
    // follow them.
    test::SpyPageView rendered_pages{program.doc, program.ed, program.page_image, program.text_work};
};

// What a reader sees of a label: the text without its escapes.
std::string shown(const std::string& text);

// The object laid out right after this one in its group, or null.
const gui::Object* next_sibling(const gui::Object& object);

// Every object of every window of the application (menus and pop-up objects included).
std::vector<gui::Object*> all_objects(gui::Application& app);

}  // namespace tivaro::app_testing
