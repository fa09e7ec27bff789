// The real program's file choosers start in folders that exist for the user: first in the user's
// own project and picture folders, made when first needed, then in the folder of the file last
// chosen for the same purpose.

#include <filesystem>
#include <string>

#include "app/commands/requester_folders.h"
#include "app/windows/gadgets.h"
#include "core/document.h"
#include "program_on_screen.h"

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;
std::string chooser_folder()
{
    GtkWidget* chooser = file_chooser_on_screen();
    gchar* folder = chooser ? gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(chooser)) : nullptr;
    std::string text = folder ? folder : "";
    g_free(folder);
    return text;
}

class RequesterFolders : public ProgramOnScreen {
protected:
    // The chooser of the menu item comes up in the folder; the user cancels it.
    void expect_chooser_in(const std::string& menu, const std::string& item, const std::function<std::string()>& start,
                           const std::string& screenshot = {})
    {
        choose_menu(menu, item);
        then([start] { return file_chooser_on_screen() && chooser_folder() == start(); }, [] {});
        // The chooser shows the folder's files, for a person to look at, once it has read them
        // (it shows a busy pointer while it reads) and drawn them.
        then(in_turn({[] { return !shows_busy_pointer(file_chooser_on_screen()); }, settled()}), [screenshot] {
            if (!screenshot.empty()) {
                EXPECT_FALSE(save_screenshot(file_chooser_on_screen(), screenshot).empty());
            }
            click(gtk_dialog_get_widget_for_response(GTK_DIALOG(file_chooser_on_screen()), GTK_RESPONSE_CANCEL));
        });
        then([] { return !file_chooser_on_screen(); }, [] {});
    }
};

TEST_F(RequesterFolders, ChoosersStartInTheUsersFoldersThenWhereTheLastFileOfTheirPurposeWasChosen)
{
    for (const char* kind : {"Project", "Pictures"})
        fs::remove_all(user_folder(kind));
    static fs::path elsewhere;
    elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);

    // Nothing chosen yet: the user's project folder, made for it.
    expect_chooser_in(
        "Project", "Open...", [] { return user_folder("Project"); }, "requester_open_first");
    then([] { EXPECT_TRUE(fs::is_directory(user_folder("Project"))); });

    // A project saved in another folder...
    choose_menu("Add", "Rectangle...");
    then([this] { return ed.PendingPlacement; }, [] {});
    drag_on_page(100, 100, 200, 160);
    then([this] { return !ed.PendingPlacement; }, [] {});
    choose_menu("Project", "Save as...");
    then([] { return file_chooser_on_screen() && chooser_folder() == user_folder("Project"); }, [] {});
    choose_file((elsewhere / "plan.tvo").string());
    then([] { return fs::exists(elsewhere / "plan.tvo"); }, [] {});
    // ...is where the next project chooser starts; the import keeps its own start.
    expect_chooser_in(
        "Project", "Open...", [] { return elsewhere.string(); }, "requester_open_after_save");
    expect_chooser_in("Project", "Import...", [] { return user_folder("Project"); });
    // The page saved as a picture starts in the user's picture folder, made for it.
    expect_chooser_in("Drawingsurface", "Save as...", [] { return user_folder("Pictures"); });
    then([] { EXPECT_TRUE(fs::is_directory(user_folder("Pictures"))); });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
