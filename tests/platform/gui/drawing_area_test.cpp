#include <gtest/gtest.h>

#include "model_fixture.h"
#include "platform/gui/drawing_area.h"
#include "platform/gui/string_gadget.h"

namespace tivaro::gui::testing {
namespace {

// A drawing area that asks for what the canvas asks for and records what reaches it.
class RecordingArea : public DrawingArea {
public:
    void ask_min_max(MinMax& sizes) override
    {
        DrawingArea::ask_min_max(sizes);
        sizes.min_width += 59;
        sizes.min_height += 84;
        sizes.default_width += 595;
        sizes.default_height += 842;
        sizes.max_width += 1684;
        sizes.max_height += 2384;
    }
    bool setup() override
    {
        if (!DrawingArea::setup())
            return false;
        ++setups;
        request_input(InputMouseButtons | InputRawKey);
        return true;
    }
    void cleanup() override
    {
        ++cleanups;
        reject_input(InputMouseButtons | InputRawKey);
        DrawingArea::cleanup();
    }
    void draw(DrawContext& context) override
    {
        DrawingArea::draw(context);
        if (context.mode != DrawMode::Whole)
            return;
        ++whole_draws;
        cairo_rectangle(context.cr, context.inner.left, context.inner.top, context.inner.width, context.inner.height);
        cairo_set_source_rgb(context.cr, 1, 0, 0);
        cairo_fill(context.cr);
    }
    void handle_input(const InputEvent* event) override
    {
        if (!event) {
            ++nudges;
            return;
        }
        events.push_back(*event);
        // Moves only while the button is held, as the canvas does it.
        if (event->kind == InputKind::MouseButton && event->code == LeftDown)
            request_input(InputMouseMove);
        if (event->kind == InputKind::MouseButton && event->code == LeftUp)
            reject_input(InputMouseMove);
    }

    std::vector<InputEvent> events;
    int setups = 0;
    int cleanups = 0;
    int whole_draws = 0;
    int nudges = 0;
};

class DrawingAreas : public ModelTest {
protected:
    DrawingAreas()
    {
        area = add(std::make_unique<RecordingArea>());
        area->set_fixed_size(200, 100);
        start();
        back_end.place(*area, 10, 20);
    }
    // The inner box of a text frame at (10, 20): (12, 22) to (211, 121).
    RecordingArea* area = nullptr;
};

TEST_F(DrawingAreas, FixedSizeWinsOverTheNaturalSizes)
{
    EXPECT_EQ(area->inner_box(), (Box{12, 22, 200, 100}));
    EXPECT_EQ(area->outer_box(), (Box{10, 20, 204, 104}));
    area->set_fixed_size(0, 0);
    EXPECT_EQ(area->inner_box(), (Box{12, 22, 595, 842}));
}

TEST_F(DrawingAreas, PressOutsideTheInnerBoxDoesNotReachTheInputMethod)
{
    driver.mouse_down(*area, {11, 50});   // on the frame
    driver.mouse_down(*area, {212, 50});  // just past the right edge
    driver.mouse_down(*area, {50, 122});  // just below
    driver.mouse_up(*area, {50, 50});     // a release after no press inside
    EXPECT_TRUE(area->events.empty());

    driver.mouse_down(*area, {12, 22});  // the corners belong to the box
    driver.mouse_up(*area, {500, 500});  // the release counts wherever it happens
    driver.mouse_down(*area, {211, 121});
    driver.mouse_up(*area, {211, 121});
    ASSERT_EQ(area->events.size(), 4u);
    EXPECT_EQ(area->events[0].code, LeftDown);
    EXPECT_EQ(area->events[0].x, 12);
    EXPECT_EQ(area->events[1].code, LeftUp);
    EXPECT_EQ(area->events[1].x, 500);
}

TEST_F(DrawingAreas, MovesArriveOnlyInsideAndBetweenPressAndRelease)
{
    driver.mouse_move(*area, {50, 50});  // no press yet
    driver.drag(*area, TestDriver::box_point(*area, 10, 10), TestDriver::box_point(*area, 30, 10), 2);
    driver.mouse_move(*area, {60, 60});  // after the release
    ASSERT_EQ(area->events.size(), 4u);
    EXPECT_EQ(area->events[1].kind, InputKind::MouseMove);
    EXPECT_EQ(area->events[1].x, 12 + 20);
    EXPECT_EQ(area->events[2].x, 12 + 30);
    EXPECT_EQ(area->events[3].code, LeftUp);

    area->events.clear();
    driver.mouse_down(*area, {50, 50});
    driver.mouse_move(*area, {5, 50});  // outside the box: dropped
    driver.mouse_up(*area, {5, 50});
    ASSERT_EQ(area->events.size(), 2u);
    EXPECT_EQ(area->events[1].code, LeftUp);
}

// An area that asks for pointer moves gets the moves over its inner box while no press of it
// is held, as pointer moves; the moves of a press stay mouse moves.
TEST_F(DrawingAreas, PointerMovesArriveOverTheBoxWhenAskedFor)
{
    area->request_input(InputPointerMove);
    driver.mouse_move(*area, {50, 50});
    driver.mouse_move(*area, {5, 50});  // outside the box: dropped
    driver.drag(*area, {60, 60}, {70, 60}, 1);
    driver.mouse_move(*area, {80, 70});
    ASSERT_EQ(area->events.size(), 5u);
    EXPECT_EQ(area->events[0].kind, InputKind::PointerMove);
    EXPECT_EQ(area->events[0].x, 50);
    EXPECT_EQ(area->events[0].y, 50);
    EXPECT_EQ(area->events[1].code, LeftDown);
    EXPECT_EQ(area->events[2].kind, InputKind::MouseMove);
    EXPECT_EQ(area->events[3].code, LeftUp);
    EXPECT_EQ(area->events[4].kind, InputKind::PointerMove);
    EXPECT_EQ(area->events[4].x, 80);
}

TEST_F(DrawingAreas, RightAndMiddleButtonsAreNotDelivered)
{
    driver.right_click(*area, {50, 50});
    area->deliver(InputEvent{InputKind::MouseButton, MiddleDown, 50, 50});
    EXPECT_TRUE(area->events.empty());
}

TEST_F(DrawingAreas, RawKeysOfTheWindowReachTheAreaWithReleaseCodes)
{
    driver.key(*window, RawKey::CursorRight);
    driver.key_down(*window, RawKey::Control);
    ASSERT_EQ(area->events.size(), 3u);
    EXPECT_EQ(area->events[0].kind, InputKind::RawKey);
    EXPECT_EQ(area->events[0].code, 0x4E);
    EXPECT_EQ(area->events[1].code, 0xCE);
    EXPECT_EQ(area->events[2].code, 0x63);
}

// Escape in a tool window (one that belongs to another) asks it to close, as its close gadget
// does, and goes no further; in the window it belongs to, it is a raw key like any other.
TEST_F(DrawingAreas, EscapeAsksAToolWindowToCloseAndIsARawKeyElsewhere)
{
    auto owned = std::make_unique<Window>("Tool", std::make_unique<Group>());
    owned->set_owner(window);
    owned->notify(Attr::CloseRequest, Trigger::on(1), 77);
    Window* tool = app->add_window(std::move(owned));
    tool->open();
    driver.escape(*tool);
    EXPECT_EQ(drain(), std::vector<ReturnId>{77});
    EXPECT_TRUE(tool->is_open()) << "the program closes it when it agrees";
    EXPECT_TRUE(area->events.empty());

    driver.escape(*window);
    EXPECT_TRUE(drain().empty());
    ASSERT_EQ(area->events.size(), 2u);
    EXPECT_EQ(area->events[0].code, RawKey::Escape);
    EXPECT_EQ(area->events[1].code, RawKey::Escape + RawKey::Up);
}

TEST_F(DrawingAreas, NoInputBeforeSetupOrAfterCleanup)
{
    EXPECT_EQ(area->setups, 1);
    window->close();
    EXPECT_EQ(area->cleanups, 1);
    EXPECT_EQ(area->input_classes(), InputNone);
    area->deliver(InputEvent{InputKind::MouseButton, LeftDown, 50, 50});
    EXPECT_TRUE(area->events.empty());
    window->open();
    EXPECT_EQ(area->setups, 2);
}

TEST_F(DrawingAreas, DrawShowsTheInnerBoxInTheWindowImage)
{
    const int draws_before = area->whole_draws;
    area->redraw(DrawMode::Whole);
    EXPECT_EQ(area->whole_draws, draws_before + 1);
    area->redraw(DrawMode::Update);
    EXPECT_EQ(area->whole_draws, draws_before + 1);

    cairo_surface_t* image = back_end.window_image(*window);
    ASSERT_NE(image, nullptr);
    back_end.save_window_image(*window, (folder / "drawing_area.png").string());
    const auto pixel = [&](int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    };
    EXPECT_EQ(pixel(12, 22), 0xFFFF0000u);  // inner box: red
    EXPECT_EQ(pixel(211, 121), 0xFFFF0000u);
    EXPECT_NE(pixel(10, 20), 0xFFFF0000u);  // the frame is not
    EXPECT_NE(pixel(212, 50), 0xFFFF0000u);
}

TEST_F(DrawingAreas, NudgeWithoutEventReachesTheArea)
{
    area->deliver_nudge();
    EXPECT_EQ(area->nudges, 1);
}

TEST_F(DrawingAreas, BubblesAreCreatedAndDeletedByHandle)
{
    const BubbleId first = area->create_bubble(-40, 350, "To create a polyline click");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(area->bubbles().at(first).text, "To create a polyline click");
    area->delete_bubble(first);
    area->delete_bubble(first);  // twice: nothing more happens
    area->delete_bubble(0);
    EXPECT_TRUE(area->bubbles().empty());
    const BubbleId second = area->create_bubble(1, 2, "Width");
    EXPECT_NE(second, first);
}

TEST_F(DrawingAreas, WindowPointerIsAnAttributeOfTheWindow)
{
    EXPECT_EQ(window->pointer(), PointerShape::Normal);
    window->set_pointer(PointerShape::Drawing);
    EXPECT_EQ(window->pointer(), PointerShape::Drawing);
}

// Which object has the keyboard: a click into a drawing area gives it the keyboard, typing into
// a string takes it there; a press outside the area's inner box changes nothing.
class KeyboardFocus : public ModelTest {
protected:
    KeyboardFocus()
    {
        area = add(std::make_unique<RecordingArea>());
        area->set_fixed_size(200, 100);
        string = add(std::make_unique<StringGadget>());
        start();
        back_end.place(*area, 10, 20);
    }
    RecordingArea* area = nullptr;
    StringGadget* string = nullptr;
};

TEST_F(KeyboardFocus, ClicksAndTypingMoveTheKeyboard)
{
    EXPECT_EQ(window->active_object(), nullptr);
    driver.click(*area, TestDriver::box_point(*area, 5, 5));
    EXPECT_EQ(window->active_object(), area);
    driver.type(*string, "150");
    EXPECT_EQ(window->active_object(), string);
    driver.mouse_down(*area, {11, 50});  // on the frame
    EXPECT_EQ(window->active_object(), string);
    // Raw keys still reach the area; what it does with them is its own business.
    driver.key(*window, RawKey::CursorLeft);
    EXPECT_EQ(area->events.size(), 4u);
    driver.enter(*string, "75");
    driver.click(*area, TestDriver::box_point(*area, 5, 5));
    EXPECT_EQ(window->active_object(), area);
}

}  // namespace
}  // namespace tivaro::gui::testing
