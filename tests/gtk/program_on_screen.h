#pragma once
// The whole program on real windows: run_application on the GTK back end, with what a user
// does queued as real clicks, drags and key presses that run from inside the program's own
// input loop (and inside the loops of its requesters and file choosers).

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands/app_services.h"
#include "app/start_up/program.h"
#include "platform/gui/gtk/gtk_back_end.h"
#include "platform/gui/settings_store.h"
#include "real_input.h"
#include "window_manager.h"

namespace tivaro::gui::testing {

class ProgramOnScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program, loading file at start when given, until the queued steps quit it.
    // The steps time out one by one (the test then fails instead of hanging). Returns
    // run_application's result.
    int run(const std::optional<std::string>& file = {});

    // A step: waits until condition holds, then acts. A step that waits in vain fails the test,
    // naming where it was written.
    void then(std::function<bool()> condition, std::function<void()> action,
              WrittenAt where = {__builtin_FILE(), __builtin_LINE()});
    // A step that acts as soon as the previous one has.
    void then(std::function<void()> action, WrittenAt where = {__builtin_FILE(), __builtin_LINE()});

    // The user opens a menu of the main window's menu bar by its title and clicks an item.
    void choose_menu(const std::string& title, const std::string& item);
    // The user clicks the button labelled text in the dialog that the program shows
    // (a requester); the dialog's text must hold expected_text when given.
    void answer_requester(const std::string& button, const std::string& expected_text = {});
    // In the file chooser that the program shows, the user types path as the name and accepts.
    // The next step comes once the chooser is gone or has put a question over itself.
    void choose_file(const std::string& path);
    // Return in the file chooser, once it takes it (again after a question answered "No").
    void press_return_in_chooser();
    // Clicks and drags on the canvas at page points at the current zoom.
    void click_on_page(float x, float y);
    void drag_on_page(float x0, float y0, float x1, float y1);
    // An "Add" menu item of an object that is dragged out on the page ("Rectangle..."), and the
    // drag from one corner to the other; the next step waits until the object is placed.
    void add_by_drag(const std::string& item, float x0, float y0, float x1, float y1);
    // Saves the main window (or the window given) as test-output/<name>.png once all the user
    // did has been handled and drawn.
    void screenshot(const std::string& name, std::function<GtkWidget*()> window = {});
    // "Quit..." from the menu, answered with "Yes".
    void quit();

    // A condition: the program has handled all the user did (its own input queue too) and its
    // windows have drawn it. After input that should change nothing, the moment to check.
    std::function<bool()> settled() const;
    // A condition: the requester the user answered is gone, and the program has settled.
    std::function<bool()> answered_and_settled() const;

    // The main window's top-level widget and the canvas's widget.
    GtkWidget* main_window() const;
    GtkWidget* canvas_widget() const;
    // A page point at the current zoom as a point of the canvas widget.
    int on_canvas(float page) const;

    std::filesystem::path folder;
    SettingsLocations settings;
    std::unique_ptr<GtkBackEnd> back_end;
    // What the runs work on and leave behind.
    Program program;
    // The program's document, editing state, page image and gadgets, as the tests name them.
    Document& doc = program.doc;
    EditorState& ed = program.ed;
    PageImage& page_image = program.page_image;
    Gadgets& g = program.gadgets;

private:
    struct Step {
        std::function<bool()> condition;
        std::function<void()> action;
        WrittenAt where;
    };
    std::vector<Step> steps_;
    static gboolean watch(gpointer data);

    std::unique_ptr<Scripted> script_;
    guint watchdog_ = 0;
    std::size_t steps_taken_ = 0;
    std::optional<std::chrono::steady_clock::time_point> stuck_since_;
    bool forced_quit_ = false;

public:
    // The user answers a requester that the program shows while it starts, before its input
    // loop and before the steps above begin (a file on the command line that cannot be loaded).
    void answer_start_up_requester(const std::string& button, const std::string& expected_text = {});

private:
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> start_up_steps_;
    std::unique_ptr<Scripted> start_up_script_;
};

// The program on a desktop with a window manager, for tests where the place, stacking or
// keyboard focus of its windows matters.
class ProgramOnDesktop : public ProgramOnScreen {
protected:
    void SetUp() override;
    void TearDown() override;

    // A condition: the window manager has done what the user asked of it (a window raised,
    // moved, placed), and the program has learnt of it and settled.
    std::function<bool()> desktop_settled() const;

private:
    std::unique_ptr<WindowManager> window_manager_;
};

// A condition that holds once the window (a top-level widget) is on screen.
bool shown(GtkWidget* window);

}  // namespace tivaro::gui::testing

namespace tivaro::gui::testing {

// The dialog on screen that is no file chooser (a requester, the toolkit's about box), or null.
GtkWidget* requester_on_screen();
// The file chooser on screen, or null.
GtkWidget* file_chooser_on_screen();
// The top-level widget of one of the program's windows, or null while the window is not built.
GtkWidget* top_level_of(const Window* window);
GtkWidget* attribute_window(const Gadgets& g);
GtkWidget* polyline_window(const Gadgets& g);
GtkWidget* table_window(const Gadgets& g);
// The item with the label in a menu that has popped up (the canvas's context menu), once it is
// on screen.
GtkWidget* popped_up_item(const std::string& text);

}  // namespace tivaro::gui::testing
