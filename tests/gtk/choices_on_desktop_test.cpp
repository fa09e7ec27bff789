// What a user chooses on a desktop with a window manager, done with real clicks and keys: a
// name in the save chooser that would replace a project is questioned over the chooser, for the
// name the archive really gets; an entry of the zoom list is chosen with a single click. The
// whole screen is saved as PNG at each of these moments to look at.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ChoicesOnDesktop : public ProgramOnDesktop {};

// "Save as..." with the name "flyer" where flyer.tvo exists: the chooser asks before it takes
// the name, naming flyer.tvo. "No" leaves the chooser open and the old project whole; the same
// name accepted again and "Yes" replace it.
TEST_F(ChoicesOnDesktop, ReplacingAProjectIsAskedForTheNameThatIsWritten)
{
    const fs::path projects = folder / "projects";
    fs::create_directories(projects);
    const fs::path project = projects / "flyer.tvo";
    std::ofstream(project, std::ios::binary) << "the earlier project";

    add_by_drag("Rectangle...", 60, 60, 200, 160);
    choose_menu("Project", "Save as...");
    choose_file((projects / "flyer").string());
    then([] { return requester_on_screen() != nullptr; },
         [] { EXPECT_FALSE(save_screen("choices_replace_question").empty()); });
    answer_requester("No", "flyer.tvo");
    then(answered_and_settled(), [project] {
        ASSERT_NE(file_chooser_on_screen(), nullptr) << "\"No\" leaves the chooser open";
        EXPECT_EQ(read_bytes(project), "the earlier project");
        focus_window(file_chooser_on_screen());
    });
    press_return_in_chooser();
    answer_requester("Yes", "exists already. Replace it?");
    then([project] { return read_bytes(project) != "the earlier project" && !file_chooser_on_screen(); },
         [project] { EXPECT_EQ(read_bytes(project).substr(2, 5), "-lh5-") << "an LHA archive"; });
    quit();
    run();
}

// The zoom list opens from its pop button; one click on "200%" sets the zoom and closes it.
TEST_F(ChoicesOnDesktop, ASingleClickChoosesAZoomEntry)
{
    const auto pop_button = [this] { return gtk::widget_of(g.main.ZoomPopup->button()); };
    const auto zoom_list = [this]() -> GtkWidget* {
        return g.main.ZoomList ? gtk::widget_of(*g.main.ZoomList) : nullptr;
    };
    then([this] { return shown(main_window()); }, [this] { focus_window(main_window()); });
    then(
        [this, button_at_rest = at_rest(pop_button)] {
            return gtk_window_has_toplevel_focus(GTK_WINDOW(main_window())) && button_at_rest();
        },
        [pop_button] { click(pop_button()); });
    // The list stays shut when that click was lost: this step then waits in vain.
    then(at_rest(zoom_list), [zoom_list] {
        EXPECT_EQ(shown_cell(zoom_list(), 2, 0), "200%");
        EXPECT_FALSE(save_screen("choices_zoom_list_open").empty());
        click_row(zoom_list(), 2);
    });
    then([this, zoom_list] { return ed.ZoomFactor == 2.0f && !gtk_widget_is_drawable(zoom_list()); },
         [this] { EXPECT_EQ(g.main.ZoomPopup->string().contents(), "200%"); });
    then(settled(), [] { EXPECT_FALSE(save_screen("choices_zoom_200").empty()); });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
