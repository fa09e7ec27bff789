// The real program as a new user meets it: three objects drawn with the "Add" menu and the
// mouse, "Save as..." under a name typed into the real file chooser, "New..." and "Open...":
// the same page comes back, pixel for pixel, with the same records.

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/type_words.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "render/page_image.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

namespace fs = std::filesystem;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface load_png(const std::string& path)
{
    return Surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
}

// How many pixels of two images of one size differ (all of them when the sizes differ).
long differing_pixels(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return static_cast<long>(width) * height + 1;
    long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += test::pixel_at(a, x, y) == test::pixel_at(b, x, y) ? 0 : 1;
    return differing;
}

// What a project keeps of a record: everything but the state of the last mouse action.
void expect_same_record(const ObjectRecord& saved, const ObjectRecord& loaded, int index)
{
    SCOPED_TRACE("object " + std::to_string(index) + " (" + std::string(text_of(saved.type_word)) + ")");
    EXPECT_EQ(text_of(loaded.type_word), text_of(saved.type_word));
    EXPECT_EQ(text_of(loaded.text_content), text_of(saved.text_content));
    EXPECT_EQ(text_of(loaded.path), text_of(saved.path));
    EXPECT_EQ(text_of(loaded.unit), text_of(saved.unit));
    EXPECT_EQ(text_of(loaded.font_name), text_of(saved.font_name));
    EXPECT_FLOAT_EQ(loaded.x, saved.x);
    EXPECT_FLOAT_EQ(loaded.y, saved.y);
    EXPECT_FLOAT_EQ(loaded.extent_x, saved.extent_x);
    EXPECT_FLOAT_EQ(loaded.extent_y, saved.extent_y);
    EXPECT_FLOAT_EQ(loaded.width, saved.width);
    EXPECT_FLOAT_EQ(loaded.height, saved.height);
    EXPECT_FLOAT_EQ(loaded.scale, saved.scale);
    EXPECT_FLOAT_EQ(loaded.angle, saved.angle);
    EXPECT_EQ(loaded.page, saved.page);
    EXPECT_EQ(loaded.line_rgb, saved.line_rgb);
    EXPECT_EQ(loaded.fill_rgb, saved.fill_rgb);
    EXPECT_EQ(loaded.text_rgb, saved.text_rgb);
    EXPECT_EQ(loaded.line_width, saved.line_width);
    EXPECT_EQ(loaded.fill_kind, saved.fill_kind);
    EXPECT_EQ(loaded.stroke_kind, saved.stroke_kind);
    EXPECT_EQ(loaded.dash_style, saved.dash_style);
    EXPECT_EQ(loaded.fill_alpha, saved.fill_alpha);
    EXPECT_EQ(loaded.line_alpha, saved.line_alpha);
    EXPECT_EQ(loaded.font_size, saved.font_size);
    EXPECT_EQ(loaded.landscape, saved.landscape);
    EXPECT_EQ(loaded.deleted, 0);
}

using ProjectOnScreen = ProgramOnScreen;

TEST_F(ProjectOnScreen, ThreeObjectsSavedThenOpenedAfterNewGiveTheSamePage)
{
    const fs::path out = fresh_folder("projects");
    const fs::path project = out / "three.tvo";
    struct Drawn {
        const char* item;
        const char* type_word;
        float x0, y0, x1, y1;
    };
    static constexpr Drawn Objects[] = {
        {"Rectangle...", type_words::Rectangle, 80, 90, 260, 210},
        {"Circle...", type_words::Circle, 320, 120, 420, 220},
        {"Line...", type_words::Line, 100, 400, 450, 600},
    };
    for (int i = 0; i < 3; ++i) {
        const Drawn& d = Objects[i];
        choose_menu("Add", d.item);
        then([this, i] { return doc.ObjectCount == i + 1 && ed.PendingPlacement; }, [] {});
        drag_on_page(d.x0, d.y0, d.x1, d.y1);
        then([this] { return !ed.PendingPlacement; },
             [this, i, d] { EXPECT_TRUE(has_type(doc.ObjectTable[static_cast<std::size_t>(i + 1)], d.type_word)); });
    }

    std::vector<ObjectRecord> saved;
    std::vector<std::uint8_t> page_before;
    then([&] {
        page_before = page_image.pixels;
        // Something of each object is on the page.
        for (auto [x, y] : {std::pair{80, 150}, {420, 170}, {275, 500}})
            EXPECT_NE(test::page_pixel(page_image, x, y), test::OpaqueWhite) << x << ", " << y;
    });
    screenshot("project_three_objects_before_save");

    choose_menu("Project", "Save as...");
    choose_file((out / "three").string());
    // The records as saved (saving gives an empty text its stored form, " ").
    then([this, project] { return fs::exists(project) && !shown(gtk::widget_of(*g.info.ProgressWindow)); },
         [&] { saved.assign(doc.ObjectTable.begin() + 1, doc.ObjectTable.begin() + 1 + doc.ObjectCount); });

    choose_menu("Project", "New...");
    answer_requester("Yes", "remove the old project");
    then([this] { return doc.ObjectCount == 0; },
         [this] { EXPECT_EQ(test::ink_box(page_image, 0, 0, 595, 842), test::InkBox{}) << "the new page is empty"; });
    screenshot("project_new_page");

    choose_menu("Project", "Open...");
    choose_file(project.string());
    then([this] { return doc.ObjectCount == 3; },
         [&] {
             for (int i = 0; i < 3; ++i)
                 expect_same_record(saved[static_cast<std::size_t>(i)],
                                    doc.ObjectTable[static_cast<std::size_t>(i + 1)], i + 1);
             EXPECT_EQ(doc.SelectedObject, 3);
             ASSERT_EQ(page_image.pixels.size(), page_before.size());
             EXPECT_TRUE(page_image.pixels == page_before) << "the page image differs after opening";
         });
    screenshot("project_three_objects_after_open");
    then([this] {
        const std::string shots = TIVARO_TEST_OUTPUT_DIR;
        const Surface before = load_png(shots + "/project_three_objects_before_save.png");
        long differing =
            differing_pixels(before.get(), load_png(shots + "/project_three_objects_after_open.png").get());
        // The window may still have been repainting where the file chooser stood: look again
        // after another frame before calling it another page.
        for (int retry = 0; retry < 5 && differing != 0; ++retry) {
            ASSERT_TRUE(pump_until(handled_and_drawn()));
            const std::string again = save_screenshot(main_window(), "project_three_objects_after_open");
            differing = differing_pixels(before.get(), load_png(again).get());
        }
        EXPECT_EQ(differing, 0) << "the window shows another page";
    });
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
