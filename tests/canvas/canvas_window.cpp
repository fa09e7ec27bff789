/*
 * For each test, builds a headless application with one window holding the canvas and a string
 * gadget, places the canvas's outer box at (10, 20), opens the window, and tears it all down again
 * afterwards. at() and window_pixel() map page points and read window pixels through that
 * placement.
 */
#include "tests/canvas/canvas_window.h"

#include <cmath>
#include <string>

#include <unistd.h>

#include "platform/gui/group.h"

namespace tivaro::test {

void CanvasWindowTest::SetUp()
{
    CanvasTest::SetUp();
    // The folder name joins the process id and the test's name, so separate tests and runs side by
    // side do not share settings files.
    folder = std::filesystem::temp_directory_path() / ("tivaro-canvas-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    const gui::ApplicationInfo info{"Tivaro", "$VER: Tivaro 1.0", "", "", "", "TivaroCanvasTest"};
    app = std::make_unique<gui::Application>(
        info, back_end, gui::SettingsLocations{folder / "current", folder / "persistent", folder / "windows"});
    driver = std::make_unique<gui::TestDriver>(*app, back_end);
    auto root = std::make_unique<gui::Group>();
    canvas = root->add(make_canvas(doc, ed, page_image, work, observer));
    zoom_string = root->add(std::make_unique<gui::StringGadget>("100%", 10));
    window = app->add_window(std::make_unique<gui::Window>("Tivaro", std::move(root)));
    back_end.place(*canvas, 10, 20);
    window->open();
}

void CanvasWindowTest::TearDown()
{
    // The driver and the application go first, before the folder holding the application's
    // settings is removed and before the base fixture resets the canvas data.
    driver.reset();
    app.reset();
    std::filesystem::remove_all(folder);
    CanvasTest::TearDown();
}

gui::TestDriver::Point CanvasWindowTest::at(float page_x, float page_y) const
{
    return {window_x(page_x), window_y(page_y)};
}

Rgba CanvasWindowTest::window_pixel(int x, int y) const
{
    return pixel_at(back_end.window_image(*window), x, y);
}

}  // namespace tivaro::test
