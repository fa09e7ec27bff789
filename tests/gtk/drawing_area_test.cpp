// The drawing area in a real window: keys and clicks reach its input method as the class's input
// events, in window coordinates; help bubbles show and go; the pointer shapes are set.

#include "gtk_fixture.h"
#include "platform/gui/string_gadget.h"
#include "recording_area.h"

namespace tivaro::gui::testing {
namespace {

// A help bubble: a pop-up window on screen.
bool shown_popup(GtkWidget* window)
{
    return gtk_window_get_window_type(GTK_WINDOW(window)) == GTK_WINDOW_POPUP && gtk_widget_get_mapped(window);
}

class RealDrawingArea : public GtkTest {
protected:
    void SetUp() override
    {
        // The base setup runs first; when it marks the test skipped, no gadgets are added and
        // every test body is expected to stop at start().
        GtkTest::SetUp();
        if (IsSkipped())
            return;
        // Something above the area, so that window and area coordinates differ.
        button = add(std::make_unique<Button>("Above the canvas"));
        area = add(std::make_unique<RecordingArea>());
        area->set_fixed_size(200, 120);
        area->set(Attr::CycleChain, 1);
        // A second gadget besides the area that can take the keyboard, so the focus test can move
        // it from one to the other.
        string = add(std::make_unique<StringGadget>());
    }

    Button* button = nullptr;
    RecordingArea* area = nullptr;
    StringGadget* string = nullptr;
};

TEST_F(RealDrawingArea, KeysPressedOverTheAreaArriveWithTheirRawCodesAndReleases)
{
    start();
    focus_window(top_level());
    move_pointer_to(widget(*area));
    struct Case {
        const char* keysym;
        int code;
    };
    const Case cases[] = {
        {"Left", RawKey::CursorLeft},   {"Up", RawKey::CursorUp},   {"KP_Add", RawKey::KeypadPlus},
        {"Home", RawKey::Home},         {"Tab", RawKey::Tab},       {"Control_L", RawKey::Control},
        {"Shift_L", RawKey::LeftShift}, {"Return", RawKey::Return},
    };
    for (const Case& c : cases) {
        // Cleared before each key so that front() is this key's press and not an event left from
        // the key before.
        area->events.clear();
        tap_key(c.keysym);
        // A release arrives as the key's code plus RawKey::Up, e.g. "Left" gives CursorLeft then
        // CursorLeft + Up; waiting for the release means both events have been delivered.
        EXPECT_TRUE(pump_until([&] { return area->received(InputKind::RawKey, c.code + RawKey::Up); })) << c.keysym;
        ASSERT_FALSE(area->events.empty()) << c.keysym;
        EXPECT_EQ(area->events.front().code, c.code) << c.keysym;
    }
}

TEST_F(RealDrawingArea, ClickArrivesAtItsWindowPositionAndMovesOnlyWhileHeld)
{
    start();
    // Waits for a first draw so that the inner box is read once the area has its place in the
    // window.
    ASSERT_TRUE(pump_until([&] { return area->draws > 0; }));
    const Box inner = area->inner_box();
    EXPECT_EQ(inner.width, 200);
    EXPECT_EQ(inner.height, 120);
    EXPECT_GT(inner.top, 10) << "the area sits below the button";

    // 30, 40 inside the inner box: the widget has the frame around it.
    const int inset = area->frame_inset();
    // Click offsets count from the widget's corner, frame included; with an inset of 2 the click
    // lands at 32, 42, which is 30, 40 inside the inner box.
    click(widget(*area), inset + 30, inset + 40);
    ASSERT_TRUE(pump_until([&] { return area->received(InputKind::MouseButton, LeftUp); }));
    const InputEvent& press = area->events.front();
    EXPECT_EQ(press.code, LeftDown);
    // Positions are window coordinates, so they include the inner box's offset; because the button
    // above puts inner.top over 10, area-relative coordinates would fail here.
    EXPECT_EQ(press.x, inner.left + 30);
    EXPECT_EQ(press.y, inner.top + 40);
    // The click presses and releases at one spot, so any MouseMove event means one was produced
    // without pointer motion.
    for (const InputEvent& e : area->events)
        EXPECT_NE(e.kind, InputKind::MouseMove) << "no move was made while the button was held";
}

TEST_F(RealDrawingArea, ModifierReleasedElsewhereIsReleasedBeforeTheNextEvent)
{
    start();
    focus_window(top_level());
    move_pointer_to(widget(*area));
    press_key("Control_L");
    ASSERT_TRUE(pump_until([&] { return area->received(InputKind::RawKey, RawKey::Control); }));
    // The release goes to no window of ours (as when another window was active).
    gtk_widget_hide(top_level());
    pump();
    release_key("Control_L");
    gtk_widget_show(top_level());
    ASSERT_TRUE(wait_until_shown(top_level()));
    focus_window(top_level());
    move_pointer_to(widget(*area));
    // Cleared after refocusing, so only the pending Control release and the Right key remain to be
    // seen.
    area->events.clear();
    tap_key("Right");
    ASSERT_TRUE(pump_until([&] { return area->received(InputKind::RawKey, RawKey::CursorRight + RawKey::Up); }));
    ASSERT_GE(area->events.size(), 2u);
    // The Control release the area never received is delivered ahead of the next key's press.
    EXPECT_EQ(area->events[0].code, RawKey::Control + RawKey::Up);
    EXPECT_EQ(area->events[1].code, RawKey::CursorRight);
}

TEST_F(RealDrawingArea, KeyboardIsWhereTheUserLastClickedIntoAndButtonsLeaveItThere)
{
    start();
    EXPECT_EQ(window->active_object(), nullptr) << "no gadget has the keyboard in a window that opens";
    click(widget(*string));
    EXPECT_TRUE(pump_until([&] { return window->active_object() == string; }));
    click(widget(*area));
    EXPECT_TRUE(pump_until([&] { return window->active_object() == area; }));
    EXPECT_TRUE(gtk_widget_has_focus(widget(*area)));
    click(widget(*button));
    // Pumped so the button click is fully handled before checking that it left the keyboard with
    // the area.
    pump();
    EXPECT_EQ(window->active_object(), area);

    // The program hands the keyboard to the string.
    window->set(Attr::ActiveObject, static_cast<Object*>(string));
    EXPECT_TRUE(gtk_widget_has_focus(widget(*string)));
}

TEST_F(RealDrawingArea, RightClickShowsTheContextMenuAndItsChoiceArrives)
{
    const MenuEntry table[] = {
        MenuEntry::title("Canvas"),
        MenuEntry::item("Edit...", "", 101),
        MenuEntry::item("Delete...", "", 102),
        MenuEntry::end(),
    };
    area->set_context_menu(MenuStrip::from_table(table));
    // Changes of the trigger are reported with id 31; after a choice, next_id() yields 31 and the
    // trigger holds the chosen item's id, 102 for "Delete...".
    area->notify(Attr::ContextMenuTrigger, Trigger::every_change(), 31);
    start();
    // Button 3 is the right button.
    click(widget(*area), 50, 50, 3);
    MenuItem* remove = area->context_menu()->find("Delete...");
    // The item has no widget until the menu is built, so both the widget and its mapping are
    // awaited.
    ASSERT_TRUE(pump_until([&] { return widget(*remove) && gtk_widget_get_mapped(widget(*remove)); }));
    click(widget(*remove));
    EXPECT_EQ(next_id(), 31);
    EXPECT_EQ(area->get_int(Attr::ContextMenuTrigger), 102);
    EXPECT_FALSE(area->received(InputKind::MouseButton, RightDown)) << "the right button belongs to the menu";
}

TEST_F(RealDrawingArea, HelpBubblesShowAtTheirWindowPositionUntilDeleted)
{
    start();
    const BubbleId id = area->create_bubble(50, 60, "Width = 100.00pt\nHeight = 50.00pt");
    GtkWidget* bubble = nullptr;
    ASSERT_TRUE(pump_until([&] {
        bubble = find_toplevel_where(
            [](GtkWidget* top) { return shown_popup(top) && find_labelled(top, GTK_TYPE_LABEL, "Height = 50.00pt"); });
        return bubble != nullptr;
    }));
    gint wx = 0;
    gint wy = 0;
    // Both origins are in screen coordinates; their difference is the bubble's place in the
    // window, which should be the 50, 60 given to create_bubble.
    gdk_window_get_origin(gtk_widget_get_window(top_level()), &wx, &wy);
    gint bx = 0;
    gint by = 0;
    gdk_window_get_origin(gtk_widget_get_window(bubble), &bx, &by);
    EXPECT_EQ(bx - wx, 50);
    EXPECT_EQ(by - wy, 60);

    // The extra reference keeps the bubble pointer valid while the loop below checks it, even if
    // deleting the bubble drops the widget's other references.
    g_object_ref(bubble);
    area->delete_bubble(id);
    EXPECT_TRUE(pump_until([&] { return !gtk_widget_get_mapped(bubble); }));
    g_object_unref(bubble);
}

// A bubble is shown where the pointer is (the press of a polyline vertex puts one there): the
// next click on the area, even on the bubble, is the area's.
TEST_F(RealDrawingArea, ClickOnAHelpBubbleReachesTheArea)
{
    start();
    ASSERT_TRUE(pump_until([&] { return area->draws > 0; }));
    const Box inner = area->inner_box();
    area->create_bubble(inner.left + 20, inner.top + 20, "To begin a new line, click and hold\nthe left mousebutton");
    ASSERT_TRUE(pump_until([&] { return find_toplevel_where(shown_popup) != nullptr; }));
    const int inset = area->frame_inset();
    // With the bubble at inner + 20, 20, the click at inner + 40, 30 falls 20, 10 into the bubble.
    click(widget(*area), inset + 40, inset + 30);
    ASSERT_TRUE(pump_until([&] { return area->received(InputKind::MouseButton, LeftUp); }))
        << "the click went to the bubble";
    const InputEvent& press = area->events.front();
    EXPECT_EQ(press.code, LeftDown);
    EXPECT_EQ(press.x, inner.left + 40);
    EXPECT_EQ(press.y, inner.top + 30);
}

TEST_F(RealDrawingArea, PointerShapesAreSetOnTheWindow)
{
    start();
    GdkWindow* surface = gtk_widget_get_window(top_level());
    window->set_pointer(PointerShape::Busy);
    GdkCursor* busy = gdk_window_get_cursor(surface);
    ASSERT_NE(busy, nullptr);
    // Kept referenced so it can still be compared after set_pointer puts another cursor on the
    // window.
    g_object_ref(busy);
    window->set_pointer(PointerShape::Drawing);
    GdkCursor* drawing = gdk_window_get_cursor(surface);
    EXPECT_NE(drawing, nullptr);
    // Each shape gets its own cursor object on the window.
    EXPECT_NE(busy, drawing);
    g_object_unref(busy);
}

}  // namespace
}  // namespace tivaro::gui::testing
