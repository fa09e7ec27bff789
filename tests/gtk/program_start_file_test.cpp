// The real program started with a file on its command line: the file is on the first page when
// the main window shows.

#include <cairo.h>

#include "core/document.h"
#include "program_on_screen.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

// A picture of one colour, as a camera or a paint program would leave it.
std::string red_picture(const std::filesystem::path& folder, int width, int height)
{
    const std::string path = (folder / "holiday.png").string();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    return path;
}

using StartWithFile = ProgramOnScreen;

TEST_F(StartWithFile, PictureNamedOnTheCommandLineIsOnThePage)
{
    const std::string picture = red_picture(fresh_folder("pictures"), 200, 100);
    then([] { return shown(main_window()) && ObjectCount == 1; },
         [] {
             EXPECT_STREQ(ObjectTable[1].type_word, "bild");
             // A quarter of the page wide at (10, 10): red inside, the white page around it.
             EXPECT_TRUE(test::near(test::page_pixel(80, 40), {230, 26, 26, 255}, 3)) << ::testing::PrintToString(test::page_pixel(80, 40));
             EXPECT_EQ(test::page_pixel(300, 300), test::OpaqueWhite);
         });
    screenshot("program_started_with_picture");
    quit();
    EXPECT_EQ(run(picture), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
