// What a user chooses on a desktop with a window manager, done with real clicks and keys: a
// name in the save chooser that would replace a project is questioned over the chooser, for the
// name the archive really gets; an entry of the zoom list is chosen with a single click; the
// corner handle of a shrunk rectangle dragged outward enlarges it. The whole screen is saved as
// PNG at each of these moments to look at.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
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

// A rectangle shrunk to a quarter: its lower right handle dragged outward, away from the
// rectangle, makes it larger, about the centre it is drawn around (the centre of its unscaled
// box lay beyond that handle, where the same drag made it smaller).
TEST_F(ChoicesOnDesktop, AHandleDraggedOutwardEnlargesAShrunkObject)
{
    add_by_drag("Rectangle...", 60, 60, 200, 160);
    static float corner_x = 0;
    static float corner_y = 0;
    static float left = 0;
    // Shrunk once the program has done with the drag that placed it, which would draw it anew.
    then(settled(), [this] {
        ObjectRecord& r = doc.ObjectTable[1];
        r.scale = 0.25f;
        left = r.x;
        corner_x = r.x + r.extent_x * r.scale;
        corner_y = r.y + r.extent_y * r.scale;
        show_page(program.page_view(), doc.SelectedObject);
    });
    then(settled(), [this] {
        const ObjectRecord& r = doc.ObjectTable[1];
        // From just beyond the drawn corner, outward along the diagonal from the drawn centre.
        const float cx = r.x + r.extent_x * r.scale / 2;
        const float cy = r.y + r.extent_y * r.scale / 2;
        move_pointer_to(canvas_widget(), on_canvas(corner_x + 1), on_canvas(corner_y + 1));
        press_button();
        for (int step = 1; step <= 6; ++step) {
            const float t = 1.0f + static_cast<float>(step) * 0.5f;  // up to 4 times as far out
            move_pointer_to(canvas_widget(), on_canvas(cx + (corner_x + 1 - cx) * t),
                            on_canvas(cy + (corner_y + 1 - cy) * t));
        }
        release_button();
    });
    then([this] { return doc.ObjectTable[1].drag_mode == DragMode::Move && doc.ObjectTable[1].scale > 0.25f; },
         [this] {
             EXPECT_NEAR(doc.ObjectTable[1].scale, 1.0f, 0.1f)
                 << "four times as far from the centre: four times the scale";
             EXPECT_EQ(doc.ObjectTable[1].x, left) << "scaling does not move it";
         });
    then(settled(), [] { EXPECT_FALSE(save_screen("choices_handle_dragged_outward").empty()); });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
