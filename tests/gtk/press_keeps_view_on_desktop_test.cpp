// A press on the canvas acts where the pointer is and leaves the view where the user scrolled it,
// whatever had the keyboard before: at 200 % typed into the "Zoom" field (which keeps the
// keyboard), the view scrolled down with the wheel, a click on the empty page, a drag of an
// object and the placement of a new rectangle each keep the view, and what they do lands under
// the pointer (within 3 pixels). The main window is saved as PNG after each to look at.

#include <algorithm>
#include <memory>
#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"

namespace tivaro::gui::testing {
namespace {

// The rectangle drawn at 100 %, low on the page: at 200 % it is seen only once scrolled down.
constexpr float LowRectLeft = 150, LowRectTop = 560, LowRectRight = 250, LowRectBottom = 640;
// How the object is dragged, and where the new rectangle is placed, in pixels of the canvas.
constexpr int DragX = 60, DragY = -40;
constexpr int PlaceWidth = 80, PlaceHeight = 50;
constexpr float Tolerance = 3.0f;

// Where the view of the canvas is: the scroll group's offsets.
struct View {
    double x = 0;
    double y = 0;
};

class PressKeepsView : public ProgramOnDesktop {
protected:
    GtkScrolledWindow* scroller() const { return GTK_SCROLLED_WINDOW(gtk::widget_of(*g.main.CanvasScrollgroup)); }
    GtkAdjustment* across() const { return gtk_scrolled_window_get_hadjustment(scroller()); }
    GtkAdjustment* down() const { return gtk_scrolled_window_get_vadjustment(scroller()); }
    View view() const { return {gtk_adjustment_get_value(across()), gtk_adjustment_get_value(down())}; }

    // A canvas pixel in the middle of what the view shows, moved by dx and dy.
    int seen_x(int dx = 0) const
    {
        return static_cast<int>(gtk_adjustment_get_value(across()) + gtk_adjustment_get_page_size(across()) / 2) + dx;
    }
    int seen_y(int dy = 0) const
    {
        return static_cast<int>(gtk_adjustment_get_value(down()) + gtk_adjustment_get_page_size(down()) / 2) + dy;
    }

    // The keyboard put into the "Zoom" field, as a user who has just typed there leaves it.
    void keyboard_to_zoom_field()
    {
        const auto field = [this] { return gtk::widget_of(g.main.ZoomPopup->string()); };
        then(desktop_settled(), [this, field] {
            focus_window(main_window());
            click(field());
        });
        then(in_turn({[field] { return gtk_widget_has_focus(field()) != FALSE; }, desktop_settled()}), [] {});
    }

    // After the step, the view is where it was and the main window is saved to look at.
    void view_kept(const std::shared_ptr<View>& before, const std::string& shot)
    {
        then(desktop_settled(), [this, before, shot] {
            EXPECT_EQ(view().x, before->x) << shot;
            EXPECT_EQ(view().y, before->y) << shot;
            EXPECT_FALSE(save_screenshot(main_window(), shot).empty());
        });
    }
};

TEST_F(PressKeepsView, AClickADragAndAPlacementKeepTheViewAndActUnderThePointer)
{
    add_by_drag("Rectangle...", LowRectLeft, LowRectTop, LowRectRight, LowRectBottom);

    // 200 % typed into the "Zoom" field; the keyboard stays there.
    keyboard_to_zoom_field();
    then([] {
        tap_chord("a", true, false);
        type_text("200");
        tap_key("Return");
    });
    then(in_turn({[this] { return ed.ZoomFactor == 2.0f; }, desktop_settled()}), [this] {
        EXPECT_TRUE(gtk_widget_has_focus(gtk::widget_of(g.main.ZoomPopup->string())));
        EXPECT_GT(gtk_adjustment_get_upper(down()), gtk_adjustment_get_page_size(down()))
            << "at 200 % the page is higher than the view";
    });

    // The wheel turned over the canvas until the rectangle is in the middle of the view.
    const auto wanted = [this] {
        return std::min(on_canvas((LowRectTop + LowRectBottom) / 2) - gtk_adjustment_get_page_size(down()) / 2,
                        gtk_adjustment_get_upper(down()) - gtk_adjustment_get_page_size(down()));
    };
    for (int notch = 0; notch < 20; ++notch) {
        then(desktop_settled(), [this, wanted] {
            if (gtk_adjustment_get_value(down()) < wanted() - 1)
                click(canvas_widget(), seen_x(), seen_y(), 5);
        });
    }
    auto before = std::make_shared<View>();
    then(desktop_settled(), [this, before] {
        *before = view();
        ASSERT_GT(before->y, 200.0) << "the wheel scrolled the view down";
        EXPECT_TRUE(gtk_widget_has_focus(gtk::widget_of(g.main.ZoomPopup->string())));
        EXPECT_FALSE(save_screenshot(main_window(), "press_keeps_view_scrolled").empty());
    });

    // A click on the empty page left of the rectangle: nothing selected, the view stays.
    then([this] { click(canvas_widget(), on_canvas(LowRectLeft - 60), seen_y()); });
    then([this] { return doc.SelectedObject == 0; }, [] {});
    view_kept(before, "press_keeps_view_click");

    // The rectangle dragged by its middle while the "Zoom" field has the keyboard.
    keyboard_to_zoom_field();
    auto start = std::make_shared<PagePoint>();
    then([this, start] {
        const ObjectRecord& r = doc.ObjectTable[1];
        *start = {r.x, r.y};
        const int from_x = on_canvas((LowRectLeft + LowRectRight) / 2);
        const int from_y = on_canvas((LowRectTop + LowRectBottom) / 2);
        move_pointer_to(canvas_widget(), from_x, from_y);
        press_button();
        for (int step = 1; step <= 4; ++step)
            move_pointer_to(canvas_widget(), from_x + DragX * step / 4, from_y + DragY * step / 4);
        release_button();
    });
    then(in_turn({[this, start] { return doc.ObjectTable[1].x != start->x; }, desktop_settled()}), [this, start] {
        const ObjectRecord& r = doc.ObjectTable[1];
        EXPECT_NEAR((r.x - start->x) * ed.ZoomFactor, static_cast<float>(DragX), Tolerance);
        EXPECT_NEAR((r.y - start->y) * ed.ZoomFactor, static_cast<float>(DragY), Tolerance);
    });
    view_kept(before, "press_keeps_view_drag");

    // A new rectangle placed by a drag in the middle of the view.
    keyboard_to_zoom_field();
    choose_menu("Add", "Rectangle...");
    auto corner = std::make_shared<std::pair<int, int>>();
    then([this] { return ed.PendingPlacement; },
         [this, corner] {
             *corner = {seen_x(-PlaceWidth), seen_y(-PlaceHeight)};
             move_pointer_to(canvas_widget(), corner->first, corner->second);
             press_button();
             move_pointer_to(canvas_widget(), corner->first + PlaceWidth / 2, corner->second + PlaceHeight / 2);
             move_pointer_to(canvas_widget(), corner->first + PlaceWidth, corner->second + PlaceHeight);
             release_button();
         });
    then(in_turn({[this] { return !ed.PendingPlacement && doc.ObjectCount == 2; }, desktop_settled()}), [this, corner] {
        const ObjectRecord& r = doc.ObjectTable[2];
        const auto inset = static_cast<float>(g.main.Canvas->frame_inset());
        EXPECT_NEAR(inset + r.x * ed.ZoomFactor, static_cast<float>(corner->first), Tolerance);
        EXPECT_NEAR(inset + r.y * ed.ZoomFactor, static_cast<float>(corner->second), Tolerance);
        EXPECT_NEAR(r.extent_x * ed.ZoomFactor, static_cast<float>(PlaceWidth), Tolerance);
        EXPECT_NEAR(r.extent_y * ed.ZoomFactor, static_cast<float>(PlaceHeight), Tolerance);
    });
    view_kept(before, "press_keeps_view_placement");
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
