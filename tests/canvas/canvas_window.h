#pragma once
// The canvas in a window of a headless application, driven like a user drives it: the canvas's
// outer box at (10, 20) of the window, so its inner box starts at (12, 22); a string gadget
// beside it to type into.

#include <filesystem>
#include <memory>

#include "canvas/canvas.h"
#include "platform/gui/application.h"
#include "platform/gui/headless_back_end.h"
#include "platform/gui/string_gadget.h"
#include "platform/gui/test_driver.h"
#include "tests/canvas/canvas_fixture.h"

namespace tivaro::test {

class CanvasWindowTest : public CanvasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window point of a page point at the current zoom, on the canvas in the window.
    int window_x(float page_x) const { return test::window_x(canvas->data(), page_x); }
    int window_y(float page_y) const { return test::window_y(canvas->data(), page_y); }
    gui::TestDriver::Point at(float page_x, float page_y) const;
    // The colour of the window image at a window point.
    Rgba window_pixel(int x, int y) const;

    std::filesystem::path folder;
    gui::HeadlessBackEnd back_end;
    std::unique_ptr<gui::Application> app;
    std::unique_ptr<gui::TestDriver> driver;
    gui::Window* window = nullptr;
    CanvasClass* canvas = nullptr;
    gui::StringGadget* zoom_string = nullptr;
};

}  // namespace tivaro::test
