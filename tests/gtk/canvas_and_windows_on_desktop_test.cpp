// The canvas and the tool windows as a user meets them on a desktop with a window manager, with
// the real pointer and keys: a corner handle dragged outward and inward stays under the pointer
// at 100 % and 200 % and on a turned object; a polyline shows its rubber band between clicks;
// Escape closes each tool window and drops a rectangle that waits for its place; "Move to Page"
// takes its number at once and tells a page beyond the last; text typed with a character the
// document cannot keep arrives whole, told once, without a requester in the way. The main window
// (or the whole screen) is saved as PNG at each of these moments to look at.

#include <cairo.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "core/text_field.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "render/page_image.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

// The corners as the program numbers them, before turning: lower right, upper right, upper
// left, lower left.
constexpr float CornerSign[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

// A corner of the object's box where the page shows it: its box w x h at its place, scale and
// angle, turned about its centre.
PagePoint corner_of(const ObjectRecord& r, int corner)
{
    const double w = r.extent_x;
    const double h = r.extent_y;
    const double cx = r.x + w * r.scale / 2.0;
    const double cy = r.y + h * r.scale / 2.0;
    const double u = CornerSign[corner][0] * w / 2.0 * r.scale;
    const double v = CornerSign[corner][1] * h / 2.0 * r.scale;
    const double a = r.angle * DegToRad;
    return {static_cast<float>(cx + u * std::cos(a) - v * std::sin(a)),
            static_cast<float>(cy + u * std::sin(a) + v * std::cos(a))};
}

// The colour of a pixel of a saved screenshot.
test::Rgba screenshot_pixel(const std::string& png, int x, int y)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
    return test::pixel_at(image.get(), x, y);
}

// A screenshot does not show the pointer: a red cross marks where it was (window pixels).
void mark_pointer(const std::string& png, int x, int y)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy);
    cairo_t* cr = cairo_create(image.get());
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x - 8, y + 0.5);
    cairo_line_to(cr, x + 9, y + 0.5);
    cairo_move_to(cr, x + 0.5, y - 8);
    cairo_line_to(cr, x + 0.5, y + 9);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(image.get(), png.c_str());
}

class CanvasAndWindowsOnDesktop : public ProgramOnDesktop {
protected:
    // The window of a gadget struct's member, as a top-level widget (null before it is built).
    static GtkWidget* top_level(const Window* window)
    {
        return window ? gtk_widget_get_toplevel(gtk::widget_of(*window)) : nullptr;
    }

    // A canvas point of the widget for a page point, in whole pixels.
    int pixel(float page) const { return on_canvas(page); }

    // The user grabs the selected object's corner handle (the square just outside the corner)
    // and drags it distance pixels along its diagonal in steps (outward above 0), then lets go. The next step checks that the
    // corner followed the pointer: the corner's pixel plus the grip, within 3 pixels of where the
    // pointer let go; the opposite corner did not move.
    void drag_corner(int corner, float distance, const std::string& shot)
    {
        struct Grab {
            PagePoint opposite;
            int grip_x = 0;
            int grip_y = 0;
            int to_x = 0;
            int to_y = 0;
        };
        auto grab = std::make_shared<Grab>();
        then(desktop_settled(), [this, corner, distance, grab] {
            const ObjectRecord& r = doc.ObjectTable[doc.SelectedObject];
            const PagePoint k = corner_of(r, corner);
            grab->opposite = corner_of(r, (corner + 2) % 4);
            // Three pixels out from the corner along its diagonal: inside the drawn handle. The
            // drag goes on along the diagonal, the way the handle can go.
            const float diagonal = std::hypot(k.x - grab->opposite.x, k.y - grab->opposite.y);
            const float out_x = (k.x - grab->opposite.x) / diagonal;
            const float out_y = (k.y - grab->opposite.y) / diagonal;
            const auto dx = static_cast<int>(std::lround(distance * out_x));
            const auto dy = static_cast<int>(std::lround(distance * out_y));
            const int from_x = pixel(k.x) + static_cast<int>(std::lround(3 * out_x));
            const int from_y = pixel(k.y) + static_cast<int>(std::lround(3 * out_y));
            grab->grip_x = from_x - pixel(k.x);
            grab->grip_y = from_y - pixel(k.y);
            grab->to_x = from_x + dx;
            grab->to_y = from_y + dy;
            move_pointer_to(canvas_widget(), from_x, from_y);
            press_button();
            for (int step = 1; step <= 4; ++step)
                move_pointer_to(canvas_widget(), from_x + dx * step / 4, from_y + dy * step / 4);
            release_button();
        });
        then(in_turn({[this] { return doc.ObjectTable[doc.SelectedObject].drag_mode == DragMode::Move; }, settled()}),
             [this, corner, grab, shot] {
                 const ObjectRecord& r = doc.ObjectTable[doc.SelectedObject];
                 const PagePoint k = corner_of(r, corner);
                 const float at_x = static_cast<float>(g.main.Canvas->frame_inset()) + k.x * ed.ZoomFactor;
                 const float at_y = static_cast<float>(g.main.Canvas->frame_inset()) + k.y * ed.ZoomFactor;
                 EXPECT_NEAR(at_x + static_cast<float>(grab->grip_x), static_cast<float>(grab->to_x), 3.0f) << shot;
                 EXPECT_NEAR(at_y + static_cast<float>(grab->grip_y), static_cast<float>(grab->to_y), 3.0f) << shot;
                 const PagePoint opposite = corner_of(r, (corner + 2) % 4);
                 EXPECT_NEAR(opposite.x, grab->opposite.x, 0.05f) << shot;
                 EXPECT_NEAR(opposite.y, grab->opposite.y, 0.05f) << shot;
                 const std::string png = save_screenshot(main_window(), shot);
                 ASSERT_FALSE(png.empty());
                 int x = 0;
                 int y = 0;
                 gtk_widget_translate_coordinates(canvas_widget(), main_window(), grab->to_x, grab->to_y, &x, &y);
                 mark_pointer(png, x, y);
             });
    }

    // The window opens through the menu item; Escape (a real key, in the window the window
    // manager gave the keyboard to) closes it.
    void escape_closes(const std::string& menu, const std::string& item, const std::function<Window*()>& window)
    {
        choose_menu(menu, item);
        escape_closes_when_shown(window);
    }
    void escape_closes_when_shown(const std::function<Window*()>& window)
    {
        then([window] { return shown(top_level(window())); },
             [window] {
                 ASSERT_TRUE(pump_until([window] {
                     return gtk_window_has_toplevel_focus(GTK_WINDOW(top_level(window()))) != FALSE;
                 })) << "the window manager gives a window that opens the keyboard";
                 tap_key("Escape");
             });
        then([window] { return !shown(top_level(window())); }, [] {});
    }

    // Keys for the characters the test keyboard has none for; given back when the test ends.
    std::unique_ptr<ExtraKeys> extra_keys;
};

// The rectangle's corners dragged at 100 % and 200 % and turned, and the rubber band of a
// polyline between its clicks.
TEST_F(CanvasAndWindowsOnDesktop, HandlesStayUnderThePointerAndThePolylineShowsItsBand)
{
    // 100 x 70 points: 73 pixels along its diagonal is the drag of 60 x 42 pixels.
    add_by_drag("Rectangle...", 100, 100, 200, 170);
    drag_corner(0, 73.2f, "handle_lower_right_outward_100");
    drag_corner(0, -61.0f, "handle_lower_right_inward_100");

    // 200 %, through the zoom list as a user chooses it.
    const auto pop_button = [this] { return gtk::widget_of(g.main.ZoomPopup->button()); };
    const auto zoom_list = [this]() -> GtkWidget* {
        return g.main.ZoomList ? gtk::widget_of(*g.main.ZoomList) : nullptr;
    };
    then([this] { return shown(main_window()); }, [this] { focus_window(main_window()); });
    then(at_rest(pop_button), [pop_button] { click(pop_button()); });
    then(at_rest(zoom_list), [zoom_list] { click_row(zoom_list(), 2); });
    then([this] { return ed.ZoomFactor == 2.0f; }, [] {});
    drag_corner(2, 48.8f, "handle_upper_left_outward_200");
    drag_corner(2, -85.4f, "handle_upper_left_inward_200");

    // Turned by 30 degrees with the End key, then its upper right corner dragged out and in.
    then(settled(), [this] {
        const ObjectRecord& r = doc.ObjectTable[1];
        const PagePoint centre{r.x + r.extent_x * r.scale / 2, r.y + r.extent_y * r.scale / 2};
        click(canvas_widget(), pixel(centre.x + 10), pixel(centre.y + 5));
    });
    then([this] { return doc.SelectedObject == 1; },
         [] {
             for (int i = 0; i < 30; ++i)
                 tap_key("End");
         });
    then([this] { return doc.ObjectTable[1].angle == 30.0f; }, [] {});
    drag_corner(1, 60.0f, "handle_turned_outward_200");
    drag_corner(1, -40.0f, "handle_turned_inward_200");

    // A polyline: two clicks, then the pointer moved on with no button held. The band runs from
    // the second vertex to the pointer on the page and in the window.
    // Each at the pace of a hand: the window manager holds the pointer while it passes a press
    // on, and what the pointer did meanwhile would arrive out of turn.
    choose_menu("Add", "Polyline...");
    then([this] { return ed.PendingPlacement; }, [this] { click(canvas_widget(), pixel(40), pixel(260)); });
    then(in_turn({[this] { return ed.PolylinePointCount == 1; }, desktop_settled()}),
         [this] { click(canvas_widget(), pixel(120), pixel(260)); });
    then(in_turn({[this] { return ed.PolylinePointCount == 2; }, desktop_settled()}),
         [this] { move_pointer_to(canvas_widget(), pixel(120), pixel(330)); });
    then(in_turn({[this] { return ed.MouseY == 330.0f; }, settled()}), [this] {
        EXPECT_EQ(text_of(doc.ObjectTable[doc.ObjectCount].path), "40L 260_,120L 260_,");
        EXPECT_EQ(ed.MouseX, 120.0f);
        EXPECT_NE(test::page_pixel(page_image, 120, 300), test::OpaqueWhite) << "the band on the page";
        const std::string png = save_screenshot(main_window(), "polyline_rubber_band");
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(canvas_widget(), main_window(), pixel(120), pixel(300), &x, &y);
        EXPECT_NE(screenshot_pixel(png, x, y), test::OpaqueWhite) << "the band in the window";
        gtk_widget_translate_coordinates(canvas_widget(), main_window(), pixel(80), pixel(300), &x, &y);
        EXPECT_EQ(screenshot_pixel(png, x, y), test::OpaqueWhite) << "nothing beside it";
    });
    quit();
    run();
}

// Escape in each tool window, and on the page while a new rectangle waits; "Move to Page" by
// the keys alone; typing a snowman and Greek letters into a text.
TEST_F(CanvasAndWindowsOnDesktop, EscapeCancelsAndTypingKeepsEveryKey)
{
    add_by_drag("Rectangle...", 60, 60, 200, 160);
    escape_closes("Project", "Export...", [this] { return g.output.ExportWindow; });
    escape_closes("Project", "Print...", [this] { return g.output.PrintWindow; });
    escape_closes("Project", "About...", [this] { return g.output.AboutWindow; });
    escape_closes("Add", "Tabel...", [this] { return g.text.TableWindow; });
    escape_closes("Add", "Customshape...", [this] { return g.shapes.ShapeChooserWindow; });
    escape_closes("Settings", "Preferences...", [this] { return g.settings.SettingsWindow; });
    escape_closes("Tools", "Move to...", [this] { return g.info.MoveToPageWindow; });
    then([this] { return shown(main_window()); },
         [this] {
             focus_window(main_window());
             click(gtk::widget_of(*g.main.ToolbarSizeButton));
         });
    escape_closes_when_shown([this] { return g.size.SizeWindow; });
    escape_closes("Add", "Polyline...", [this] { return g.polyline.PolylineWindow; });
    then([this] { return !ed.PendingPlacement; },
         [this] { EXPECT_EQ(doc.ObjectTable[doc.ObjectCount].deleted, 1) << "the polyline entry was cancelled"; });

    // Ctrl+7 arms a rectangle; Escape drops it; a drag on the page then places nothing.
    then(settled(), [this] {
        focus_window(main_window());
        tap_chord("7", true, false);
    });
    then([this] { return ed.PendingPlacement; }, [] { tap_key("Escape"); });
    then([this] { return !ed.PendingPlacement; },
         [this] {
             EXPECT_EQ(doc.ObjectTable[doc.ObjectCount].deleted, 1);
             EXPECT_EQ(g.main.MainWindow->pointer(), PointerShape::Normal);
         });
    drag_on_page(300, 300, 400, 380);
    then(settled(), [this] {
        EXPECT_EQ(test::page_pixel(page_image, 400, 340), test::OpaqueWhite) << "nothing was placed";
        EXPECT_EQ(doc.SelectedObject, 0);
        EXPECT_FALSE(save_screenshot(main_window(), "escape_dropped_the_rectangle").empty());
    });

    // Move to Page: the rectangle selected, Ctrl+M, and the keys go straight into the number.
    click_on_page(100, 100);
    then([this] { return doc.SelectedObject == 1; }, [] { tap_chord("m", true, false); });
    then([this] { return shown(top_level(g.info.MoveToPageWindow)); },
         [this] {
             GtkWindow* window = GTK_WINDOW(top_level(g.info.MoveToPageWindow));
             EXPECT_STREQ(gtk_window_get_title(window), "Move to Page");
             EXPECT_TRUE(gtk_window_get_decorated(window)) << "its title is shown";
             ASSERT_TRUE(pump_until([this] {
                 return gtk_widget_has_focus(gtk::widget_of(*g.info.MoveToPageString)) &&
                        gtk_window_has_toplevel_focus(GTK_WINDOW(top_level(g.info.MoveToPageWindow)));
             })) << "the number field has the keyboard";
             EXPECT_FALSE(save_screen("move_to_page_window").empty());
             type_text("150");
             tap_key("Return");
         });
    answer_requester("OK", "There is no page 150.");
    then(answered_and_settled(), [this] {
        EXPECT_EQ(doc.ObjectTable[1].page, 1);
        ASSERT_TRUE(shown(top_level(g.info.MoveToPageWindow))) << "the window waits for another number";
        ASSERT_TRUE(pump_until([this] { return gtk_widget_has_focus(gtk::widget_of(*g.info.MoveToPageString)); }));
        tap_key("BackSpace");
        tap_key("BackSpace");
        tap_key("BackSpace");
        type_text("2");
        tap_key("Return");
    });
    then([this] { return doc.ObjectTable[1].page == 2 && !shown(top_level(g.info.MoveToPageWindow)); }, [] {});

    // A text, typed in the editor: "Snow " and a snowman; then, once the program has taken that,
    // " man " and two Greek letters. Every key arrives, the page and the editor show "?" for
    // what the text cannot keep, and the user is told once, in the editor's window.
    then([this] { extra_keys = std::make_unique<ExtraKeys>(U"\u2603\u03b2\u03b3"); });
    add_by_drag("Text...", 60, 300, 300, 360);
    choose_menu("Text", "Edit...");
    const auto editor = [this] { return gtk::widget_of(*g.text.TextEditorGadget); };
    then([this] { return shown(top_level(g.text.TextEditorWindow)) && extra_keys->ready(); },
         [editor] {
             focus_window(gtk_widget_get_toplevel(editor()));
             click(editor());
         });
    // The new text's own "Text" typed over.
    then([editor] { return gtk_widget_has_focus(editor()); },
         [this] {
             tap_chord("a", true, false);
             extra_keys->type("Snow \u2603");
         });
    then(in_turn({[this] { return text_of(doc.ObjectTable[doc.ObjectCount].text_content) == "Snow ?"; }, settled()}),
         [this, editor] {
             EXPECT_EQ(requester_on_screen(), nullptr) << "no requester takes the keys typed next";
             EXPECT_TRUE(g.text.TextEditorNotice->visible());
             EXPECT_TRUE(gtk_widget_has_focus(editor()));
             extra_keys->type(" man \u03b2\u03b3");
         });
    then(in_turn(
             {[this] { return text_of(doc.ObjectTable[doc.ObjectCount].text_content) == "Snow ? man ??"; }, settled()}),
         [this] {
             EXPECT_EQ(g.text.TextEditorGadget->contents(), "Snow ? man ??") << "the editor shows what the text holds";
             EXPECT_EQ(requester_on_screen(), nullptr);
             EXPECT_TRUE(g.text.TextEditorNotice->visible());
             EXPECT_FALSE(save_screen("typed_snowman_told_once").empty());
             extra_keys.reset();
         });

    // On page 2, a LibreOffice drawing imported: it replaces the document, which is shown from
    // its first page.
    // The click and the keys apart: the window manager holds the keys back while it passes the
    // click on.
    then(desktop_settled(), [this] {
        focus_window(main_window());
        click(gtk::widget_of(*g.main.PageNumberGadget));
    });
    then(
        in_turn({[this] { return gtk_widget_has_focus(gtk::widget_of(*g.main.PageNumberGadget)); }, desktop_settled()}),
        [] {
            tap_chord("a", true, false);
            type_text("2");
            tap_key("Return");
        });
    then([this] { return doc.CurrentPage == 2; }, [] {});
    choose_menu("Project", "Import...");
    choose_file(std::string(TIVARO_SOURCE_DIR) + "/tests/io/fixtures/odg/libreoffice/flowcharts.odg");
    const auto replaced = [this] {
        return doc.ObjectCount != 4 || text_of(doc.ObjectTable[4].text_content) != "Snow ? man ??";
    };
    then(in_turn({replaced, settled()}), [this] {
        EXPECT_EQ(doc.CurrentPage, 1);
        EXPECT_EQ(g.main.PageNumberGadget->contents(), "1");
        EXPECT_FALSE(test::ink_box(page_image, 0, 0, 595, 842).empty()) << "the drawing's first page shows";
        EXPECT_FALSE(save_screenshot(main_window(), "imported_drawing_on_its_first_page").empty());
    });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
