// The real program started with a file on its command line: the file is on the first page when
// the main window shows.

#include "core/document.h"
#include "program_on_screen.h"
#include "tests/platform/gui/isolated_folders.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

using StartWithFile = ProgramOnScreen;

TEST_F(StartWithFile, PictureNamedOnTheCommandLineIsOnThePage)
{
    const std::string picture =
        test::write_plain_png(fresh_folder("pictures") / "holiday.png", 200, 100, 0.9, 0.1, 0.1);
    then([this] { return shown(main_window()) && doc.ObjectCount == 1; },
         [this] {
             EXPECT_STREQ(doc.ObjectTable[1].type_word, "bild");
             // A quarter of the page wide at (10, 10): red inside, the white page around it.
             EXPECT_TRUE(test::near(test::page_pixel(page_image, 80, 40), {230, 26, 26, 255}, 3))
                 << ::testing::PrintToString(test::page_pixel(page_image, 80, 40));
             EXPECT_EQ(test::page_pixel(page_image, 300, 300), test::OpaqueWhite);
         });
    screenshot("program_started_with_picture");
    quit();
    EXPECT_EQ(run(picture), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
