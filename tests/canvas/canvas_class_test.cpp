/*
 * Tests the canvas gadget inside a window of a headless application, driven through the test
 * driver as a user would drive it. Its inner box follows the page size times the zoom, a whole
 * draw copies the rendered page image into that box, and presses, drags and keys edit the
 * document. Each event shows the page a counted number of times. The fixture puts the outer box at
 * (10, 20), so page point (x, y) at zoom z lands on window pixel (12 + x·z, 22 + y·z), which at()
 * and window_pixel() convert and read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/keyboard.h"
#include "canvas/show_page.h"
#include "core/text_field.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/canvas/canvas_window.h"

namespace tivaro {
namespace {

using gui::Box;
namespace RawKey = gui::RawKey;
using test::add_rectangle;
using test::index_of;

class CanvasInWindow : public test::CanvasWindowTest {};

TEST_F(CanvasInWindow, InnerBoxIsThePageSizeTimesTheZoom)
{
    // At zoom 1 the inner box is the A4 page of 595 x 842 points, starting 2 pixels inside the
    // outer box placed at (10, 20).
    EXPECT_EQ(canvas->inner_box(), (Box{12, 22, 595, 842}));
    ed.ZoomFactor = 1.5f;
    fit_canvas_to_page(canvas);
    // 595 x 1.5 = 892.5 comes out as 892, and 842 x 1.5 = 1263 exactly.
    EXPECT_EQ(canvas->inner_box(), (Box{12, 22, 892, 1263}));
    doc.PageWidth = 842;
    doc.PageHeight = 1191;
    ed.ZoomFactor = 0.5f;
    fit_canvas_to_page(canvas);
    // An A3 page at half zoom: 842 x 0.5 = 421, and 1191 x 0.5 = 595.5 comes out as 595.
    EXPECT_EQ(canvas->inner_box(), (Box{12, 22, 421, 595}));

    // Each size the gadget asks the layout for adds 4 pixels for its frame, 2 on each side, as the
    // step from (10, 20) to (12, 22) shows.
    gui::MinMax sizes;
    canvas->ask_min_max(sizes);
    EXPECT_EQ(sizes.min_width, 59 + 4);
    EXPECT_EQ(sizes.default_height, 842 + 4);
    EXPECT_EQ(sizes.max_width, 1684 + 4);
    EXPECT_EQ(sizes.max_height, 2384 + 4);
}

TEST_F(CanvasInWindow, DrawShowsThePageStretchedIntoTheInnerBox)
{
    test::fill_with(add_rectangle(100, 100, 50, 50), 255, 0, 0);
    show_page(canvas, 0);
    // show_page stores the inner box's left, top and width and the window in the canvas data; the
    // fixture's window_x and window_y take their offsets from these fields.
    EXPECT_EQ(canvas->data().CanvasLeft, 12);
    EXPECT_EQ(canvas->data().CanvasTop, 22);
    EXPECT_EQ(canvas->data().CanvasWidth, 595);
    EXPECT_EQ(canvas->data().MainWindowPtr, window);
    // Pixel for pixel at 100 %.
    EXPECT_EQ(window_pixel(12 + 101, 22 + 101), test::Red);
    // Points 101 and 148 lie inside the 100..150 rectangle and 152 lies just right of it, so a
    // copy shifted by a pixel would fail one of these checks.
    EXPECT_EQ(window_pixel(12 + 148, 22 + 148), test::Red);
    EXPECT_EQ(window_pixel(12 + 152, 22 + 120), test::OpaqueWhite);
    // The last pixel of the inner box is still white page, so the copy fills the whole box.
    EXPECT_EQ(window_pixel(12 + 594, 22 + 841), test::OpaqueWhite);
    test::save_png(back_end.window_image(*window), "canvas_window_100");

    // Half the size: both axes halved.
    ed.ZoomFactor = 0.5f;
    // At 0.5 the rectangle covers about pixels 50..75 from the inner corner: 51 and 73 fall inside
    // and 78 outside, on both axes alike.
    fit_canvas_to_page(canvas);
    show_page(canvas, 0);
    // 595 x 0.5 = 297.5 is stored as 297.
    EXPECT_EQ(canvas->data().CanvasWidth, 297);
    EXPECT_EQ(window_pixel(12 + 51, 22 + 51), test::Red);
    EXPECT_EQ(window_pixel(12 + 73, 22 + 73), test::Red);
    EXPECT_EQ(window_pixel(12 + 78, 22 + 62), test::OpaqueWhite);
    EXPECT_EQ(window_pixel(12 + 20, 22 + 300), test::OpaqueWhite);
    test::save_png(back_end.window_image(*window), "canvas_window_50");
}

TEST_F(CanvasInWindow, UpdateOnlyDrawDoesNotCopyThePage)
{
    show_page(canvas, 0);
    ASSERT_EQ(window_pixel(12 + 200, 22 + 200), test::OpaqueWhite);
    test::fill_with(add_rectangle(150, 150, 100, 100), 0, 0, 255);
    // This render changes only the page image; the window keeps its old pixels until a draw copies
    // the image across.
    render(1, 0);
    // An Update draw leaves the page unshown, so the blue must not appear until the Whole draw
    // below.
    canvas->redraw(gui::DrawMode::Update);
    EXPECT_EQ(window_pixel(12 + 200, 22 + 200), test::OpaqueWhite);
    canvas->redraw(gui::DrawMode::Whole);
    EXPECT_EQ(window_pixel(12 + 200, 22 + 200), test::Blue);
}

TEST_F(CanvasInWindow, PressOnTheFrameIsIgnoredAndStartsNoDrag)
{
    auto& r = add_rectangle(0, 0, 100, 100);
    doc.SelectedObject = index_of(r);
    const int draws = back_end.draw_count(*canvas);
    // x 11 is one pixel left of the inner box at 12, so the press lands on the frame.
    driver->mouse_down(*canvas, {11, 60});  // the frame, left of the inner box
    driver->mouse_move(*canvas, {100, 100});
    driver->mouse_up(*canvas, {100, 100});
    EXPECT_EQ(doc.SelectedObject, index_of(r)) << "no scan ran";
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(back_end.draw_count(*canvas), draws);
}

TEST_F(CanvasInWindow, DragMovesTheObjectAndReleaseAnywhereEndsIt)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    window->set_pointer(gui::PointerShape::Drawing);
    // Grabbed 10 points inside the corner and moved by (100, 50), the rectangle goes from (100,
    // 100) to (200, 150).
    driver->drag(*canvas, at(110, 110), at(210, 160));
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.y, 150);
    EXPECT_EQ(r.drag_mode, DragMode::Move);
    // The release puts back the normal pointer, even though it was Drawing before the press.
    EXPECT_EQ(window->pointer(), gui::PointerShape::Normal);
    EXPECT_EQ(canvas->input_classes() & gui::InputMouseMove, 0u) << "moves stop with the release";

    // Released far outside the window: the drag ends all the same.
    driver->mouse_down(*canvas, at(210, 160));
    driver->mouse_move(*canvas, at(260, 160));
    // Released far outside the window, the drag still ends, so the move that follows leaves x at
    // 210 + 50 - 10 = 250.
    driver->mouse_up(*canvas, {5000, 5000});
    driver->mouse_move(*canvas, at(400, 400));
    EXPECT_EQ(r.x, 250);
}

TEST_F(CanvasInWindow, DragAtTwoHundredPercentMovesByHalfThePixels)
{
    ed.ZoomFactor = 2.0f;
    fit_canvas_to_page(canvas);
    auto& r = add_rectangle(100, 100, 50, 50);
    // At zoom 2 the 200 and 100 window pixels are 100 and 50 page points, so the object goes from
    // (100, 100) to (200, 150).
    driver->drag(*canvas, {12 + 220, 22 + 220}, {12 + 420, 22 + 320});
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.y, 150);
}

TEST_F(CanvasInWindow, KeysNudgeTheSelectedObjectByTheModifiersHeld)
{
    // Setting record 0's unit to cm makes the Control step 72 / 2.54 = 28.346457 points, one
    // centimetre.
    set_text(doc.ObjectTable[0].unit, "cm");
    auto& r = add_rectangle(100, 100, 50, 50);
    driver->click(*canvas, at(110, 110));
    ASSERT_EQ(doc.SelectedObject, index_of(r));
    // With no modifier held, a cursor key moves the object by one point.
    driver->key(*window, RawKey::CursorRight);
    EXPECT_FLOAT_EQ(r.x, 101);
    driver->key_down(*window, RawKey::Control);
    driver->key(*window, RawKey::CursorRight);
    EXPECT_NEAR(r.x, 101 + 28.346457f, 1e-4);
    driver->key_up(*window, RawKey::Control);
    // Left Shift gives half the unit, 14.173228 points, taken off here because the key is
    // CursorLeft.
    driver->key_down(*window, RawKey::LeftShift);
    driver->key(*window, RawKey::CursorLeft);
    EXPECT_NEAR(r.x, 101 + 28.346457f - 14.173228f, 1e-4);
    driver->key_up(*window, RawKey::LeftShift);
    driver->key_down(*window, RawKey::RightShift);
    driver->key(*window, RawKey::CursorDown);
    EXPECT_FLOAT_EQ(r.y, 101) << "the right Shift key keeps the step";
    driver->key_up(*window, RawKey::RightShift);
}

TEST_F(CanvasInWindow, KeysDoNotEditWhileTheUserTypesIntoAString)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    auto& other = add_rectangle(300, 300, 50, 50);
    driver->click(*canvas, at(110, 110));
    // Typing gives the string gadget the keyboard, so the cursor, keypad minus, Home, Tab and
    // Return keys that follow must not move, scale, turn or reselect the object.
    driver->type(*zoom_string, "150");
    for (int code : {RawKey::CursorRight, RawKey::KeypadMinus, RawKey::Home, RawKey::Tab, RawKey::Return}) {
        driver->key(*window, code);
    }
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.scale, 1);
    EXPECT_EQ(r.angle, 0);
    EXPECT_EQ(doc.SelectedObject, index_of(r));
    // A click on the canvas gives it the keyboard back.
    driver->click(*canvas, at(310, 310));
    driver->key(*window, RawKey::Tab);
    EXPECT_EQ(doc.SelectedObject, 1);
    (void)other;
}

TEST_F(CanvasInWindow, EveryEventShowsThePageOnce)
{
    auto& r = add_rectangle(100, 100, 50, 50);
    driver->click(*canvas, at(110, 110));
    int draws = back_end.draw_count(*canvas);
    // Even a key that changes nothing costs one draw.
    driver->key_down(*window, 0x20);  // a key the canvas does not use
    EXPECT_EQ(back_end.draw_count(*canvas), draws + 1);
    draws = back_end.draw_count(*canvas);
    driver->key_down(*window, RawKey::CursorRight);  // renders, which shows the page
    EXPECT_EQ(back_end.draw_count(*canvas), draws + 1);
    draws = back_end.draw_count(*canvas);
    // Four move steps give six draws: one for the press, four for the moves, one for the release.
    driver->drag(*canvas, at(120, 110), at(160, 110), 4);
    EXPECT_EQ(back_end.draw_count(*canvas), draws + 6) << "press, four moves, release";
    // The earlier CursorRight took x to 101, and the drag from 120 to 160 adds 40, giving 141.
    EXPECT_EQ(r.x, 141);
}

// A drag step shows again only the part of the canvas that its region render drew; at any
// zoom, the window then looks as if the whole page had been shown anew.
TEST_F(CanvasInWindow, DragStepsRepaintTheirPartOnlyAndLeaveTheWindowAsAWholeRepaintWould)
{
    for (const float zoom : {1.5f, 0.5f, 1.0f}) {
        // A fresh document at each zoom, so the rectangles of one round do not pile onto the next.
        reset_document();
        ed.ZoomFactor = zoom;
        fit_canvas_to_page(canvas);
        // 40 turned, differently coloured rectangles in 8 columns and 5 rows give the dragged
        // object many edges to cross, where a region repaint and a whole repaint could differ.
        for (int i = 0; i < 40; ++i) {
            const int row = i / 8;
            auto& r = add_rectangle(30.0f + static_cast<float>(i % 8) * 65.0f, 40.0f + static_cast<float>(row) * 70.0f,
                                    50, 40);
            test::fill_with(r, 40 * (i % 6), 200, 255 - 5 * i);
            r.angle = static_cast<float>(i * 7);
        }
        auto& dragged = test::fill_with(add_rectangle(200, 200, 60, 45), 255, 0, 0);
        dragged.angle = 20;
        show_page(canvas, 0);

        cairo_surface_t* image = back_end.window_image(*window);
        const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(image));
        // The surface is flushed first so that drawing still pending reaches the bytes being
        // copied.
        const auto bytes = [image, stride] {
            cairo_surface_flush(image);
            const unsigned char* pixels = cairo_image_surface_get_data(image);
            return std::vector<unsigned char>(
                pixels, pixels + stride * static_cast<std::size_t>(cairo_image_surface_get_height(image)));
        };
        driver->mouse_down(*canvas, at(230, 222));
        // A mark far from the drag: a repaint of the whole canvas would cover it.
        const int mark_x = window_x(560);
        const int mark_y = window_y(800);
        unsigned char* mark = cairo_image_surface_get_data(image) + static_cast<std::size_t>(mark_y) * stride +
                              static_cast<std::size_t>(mark_x) * 4;
        mark[0] = mark[1] = mark[2] = 7;
        // mark_dirty tells cairo its pixel data was written from outside, so later drawing and
        // reads use the marked pixel.
        cairo_surface_mark_dirty(image);
        for (const float x : {250.0f, 300.0f, 330.0f, 280.0f}) {
            driver->mouse_move(*canvas, at(x, x - 20));
        }
        EXPECT_EQ(window_pixel(mark_x, mark_y), (test::Rgba{7, 7, 7, 255}))
            << "zoom " << zoom << ": the whole canvas was shown again";
        // The mark is set back to the white of the page there, so the whole repaint below can be
        // compared byte for byte.
        mark[0] = mark[1] = mark[2] = 255;
        cairo_surface_mark_dirty(image);
        const std::vector<unsigned char> in_parts = bytes();
        // The whole repaint is the reference; every byte of the stepwise result is compared with
        // it.
        canvas->redraw(gui::DrawMode::Whole);
        const std::vector<unsigned char> whole = bytes();
        int largest_difference = 0;
        for (std::size_t k = 0; k < whole.size(); ++k) {
            largest_difference = std::max(largest_difference, std::abs(whole[k] - in_parts[k]));
        }
        // Shown at 100 % the pixels are copied: the same. Scaled, the filter steps through the
        // page in fixed point from where each painted part begins, and its rounding drifts by
        // less than 1/50 of a pixel across the canvas: a few levels at a sharp edge, never the
        // old contents of a pixel.
        EXPECT_LE(largest_difference, zoom == 1.0f ? 0 : 4) << "zoom " << zoom;
        // Each zoom saves under the same name, so the file left behind shows the last zoom, 1.0.
        test::save_png(image, "canvas_window_drag_in_parts");
        // The release ends the drag before the next round resets the document.
        driver->mouse_up(*canvas, at(280, 260));
    }
}

}  // namespace
}  // namespace tivaro
