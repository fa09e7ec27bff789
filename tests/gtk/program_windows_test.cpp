// The program's own user interface on the GTK back end: every window it builds opens as a real
// window without a complaint from GTK, with the program's icons on its picture buttons.

#include <cstring>

#include "app/start_up/build_gui.h"
#include "app/start_up/icon_paths.h"
#include "app/start_up/program.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "gtk_fixture.h"
#include "platform/sys/paths.h"
#include "warning_counter.h"

namespace tivaro::gui::testing {
namespace {

TEST(ProgramWindows, EveryWindowOfTheProgramOpensAndClosesWithoutAComplaintFromGtk)
{
    if (!display_available())
        GTEST_SKIP() << "no display to open windows on";
    WarningCounter warnings;
    build_icon_paths(program_directory());
    GtkBackEnd back_end;
    const std::filesystem::path folder = fresh_folder("program");
    Program program;
    program.doc.PageWidth = 595.0;
    program.doc.PageHeight = 842.0;
    Gadgets& g = program.gadgets;
    ApplicationOwner app = build_application(program, back_end, locations_in(folder));
    ASSERT_NE(g.main.MainWindow, nullptr);

    g.main.MainWindow->open();
    ASSERT_TRUE(wait_until_shown(gtk::widget_of(*g.main.MainWindow)));
    save_screenshot(gtk::widget_of(*g.main.MainWindow), "gtk_program_main_window");
    const std::vector<Window*> windows = app->windows();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->open();
        ASSERT_TRUE(wait_until_shown(gtk::widget_of(*windows[i]))) << windows[i]->title();
        save_screenshot(gtk::widget_of(*windows[i]), "gtk_program_window_" + std::to_string(i));
        windows[i]->close();
    }
    // The toolbar shows the program's icons, not the words that stand in for missing ones.
    GtkWidget* export_button = gtk::widget_of(*g.main.ToolbarExportButton);
    ASSERT_NE(export_button, nullptr);
    EXPECT_TRUE(GTK_IS_IMAGE(gtk_bin_get_child(GTK_BIN(export_button))));

    // The toolkit's own about and settings windows (the program's "About GTK..." and "GTK...").
    app->show_toolkit_about(g.main.MainWindow);
    app->show_toolkit_settings();
    GtkWidget* toolkit_about = nullptr;
    ASSERT_TRUE(pump_until([&] { return (toolkit_about = find_toplevel(GTK_TYPE_ABOUT_DIALOG)) != nullptr; }));
    EXPECT_TRUE(wait_until_shown(toolkit_about));
    gtk_dialog_response(GTK_DIALOG(toolkit_about), GTK_RESPONSE_CLOSE);
    GtkWidget* toolkit_settings = nullptr;
    ASSERT_TRUE(pump_until([&] { return (toolkit_settings = find_toplevel(GTK_TYPE_MESSAGE_DIALOG)) != nullptr; }));
    gtk_dialog_response(GTK_DIALOG(toolkit_settings), GTK_RESPONSE_OK);
    EXPECT_TRUE(pump_until([&] { return !find_toplevel(GTK_TYPE_DIALOG); }));

    for (Window* window : app->windows())
        window->close();
    pump();
    app.reset();
    pump();
    for (const std::string& message : warnings.messages())
        ADD_FAILURE() << message;
}

}  // namespace
}  // namespace tivaro::gui::testing
