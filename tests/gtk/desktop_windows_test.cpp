// The program's windows on a desktop with a window manager, as a user meets them: the tool
// windows open beside the main window, not over its gadgets or each other, stay above it when
// the main window is clicked, and come back where the user moved them; the menu's command keys
// work from every window of the program while text fields keep their editing keys; a clicked
// slider moves with the keyboard. Screenshots of the whole screen are saved to look at.

#include <algorithm>
#include <string>
#include <vector>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"

namespace tivaro::gui::testing {
namespace {

GtkWidget* object_window(const Gadgets& g)
{
    return top_level_of(g.object_palette.ObjectWindow);
}
GtkWidget* tools_window(const Gadgets& g)
{
    return top_level_of(g.tools.ToolsWindow);
}
GtkWidget* text_editor_window(const Gadgets& g)
{
    return top_level_of(g.text.TextEditorWindow);
}

// A window's frame on the screen, decorations included.
GdkRectangle frame_of(GtkWidget* top)
{
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gtk_widget_get_window(top), &frame);
    return frame;
}

bool overlap(const GdkRectangle& a, const GdkRectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool on_screen(const GdkRectangle& frame)
{
    GdkWindow* root = gdk_get_default_root_window();
    return frame.x >= 0 && frame.y >= 0 && frame.x + frame.width <= gdk_window_get_width(root) &&
           frame.y + frame.height <= gdk_window_get_height(root);
}

std::string frame_text(const GdkRectangle& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

// Where a window stands in the window manager's stacking order, bottom first (-1: not there).
int stacking_place(GtkWidget* top)
{
    GList* stack = gdk_screen_get_window_stack(gdk_screen_get_default());
    int place = -1;
    int i = 0;
    for (GList* l = stack; l; l = l->next, ++i) {
        if (l->data == gtk_widget_get_window(top))
            place = i;
        g_object_unref(l->data);
    }
    g_list_free(stack);
    return place;
}

// Every pair of the windows apart, each wholly on the screen.
void expect_apart_and_on_screen(const std::vector<std::pair<const char*, GtkWidget*>>& windows)
{
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const GdkRectangle a = frame_of(windows[i].second);
        EXPECT_TRUE(on_screen(a)) << windows[i].first << " at " << frame_text(a);
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            const GdkRectangle b = frame_of(windows[j].second);
            EXPECT_FALSE(overlap(a, b)) << windows[i].first << " at " << frame_text(a) << " covers " << windows[j].first
                                        << " at " << frame_text(b);
        }
    }
}

// A condition: the window has the keyboard.
std::function<bool()> active(const std::function<GtkWidget*()>& window)
{
    return [window] { return shown(window()) && gtk_window_is_active(GTK_WINDOW(window())); };
}

// A click on a slider's track at a fraction of its length.
void click_on_track(const Slider& slider, double fraction)
{
    GtkWidget* widget = gtk::widget_of(slider);
    GdkRectangle track;
    gtk_range_get_range_rect(GTK_RANGE(widget), &track);
    click(widget, track.x + static_cast<int>(fraction * track.width), track.y + track.height / 2);
}

class DesktopWindows : public ProgramOnDesktop {
protected:
    // A condition: the window is on screen where the window manager put it, and the program has
    // settled.
    std::function<bool()> placed(const std::function<GtkWidget*()>& window) const
    {
        return in_turn({[window] { return shown(window()); }, desktop_settled()});
    }
    // The register's tab with the title, clicked.
    void click_tab(Register* const& reg, const char* title)
    {
        then([&reg] { return reg && gtk_widget_is_drawable(gtk::widget_of(*reg)); },
             [&reg, title] {
                 GtkNotebook* notebook = GTK_NOTEBOOK(gtk::widget_of(*reg));
                 for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
                     GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
                     if (GTK_IS_LABEL(tab) && std::string(title) == gtk_label_get_text(GTK_LABEL(tab)))
                         click(tab);
                 }
             });
    }
};

TEST_F(DesktopWindows, ToolWindowsOpenBesideTheMainWindowStayAboveItAndComeBackWhereTheUserLeftThem)
{
    // The palette from its toolbar button, the "Attribute" window from the menu.
    then(placed([this] { return main_window(); }), [this] { click(gtk::widget_of(*g.main.ToolbarObjectButton)); });
    then(placed([this] { return object_window(g); }), [] {});
    choose_menu("Tools", "Attribute...");
    then(placed([this] { return attribute_window(g); }), [this] {
        EXPECT_FALSE(save_screen("desktop_main_palette_attribute").empty());
        expect_apart_and_on_screen(
            {{"main window", main_window()}, {"Obj. palette", object_window(g)}, {"Attribute", attribute_window(g)}});
        // Both tool windows show their gadgets whole: every palette button, the object list.
        for (PictureButton* button : {g.object_palette.PictureToolButton, g.object_palette.SvgToolButton}) {
            GtkWidget* widget = gtk::widget_of(*button);
            GtkAllocation a;
            gtk_widget_get_allocation(widget, &a);
            int x = 0;
            int y = 0;
            gdk_window_get_origin(gtk_widget_get_window(object_window(g)), &x, &y);
            gint wx = 0;
            gint wy = 0;
            gtk_widget_translate_coordinates(widget, object_window(g), 0, 0, &wx, &wy);
            EXPECT_TRUE(on_screen({x + wx, y + wy, a.width, a.height}));
        }
    });

    // The polyline window: beside the main window too, and above it after a click on the page.
    choose_menu("Add", "Polyline...");
    then(placed([this] { return polyline_window(g); }), [this] {
        EXPECT_FALSE(overlap(frame_of(polyline_window(g)), frame_of(main_window())))
            << "polyline window at " << frame_text(frame_of(polyline_window(g)));
        EXPECT_TRUE(on_screen(frame_of(polyline_window(g))));
    });
    click_on_page(300, 400);
    // The click gives the main window the keyboard and raises it as far as it goes.
    then(active([this] { return main_window(); }), [] {});
    then(desktop_settled(), [this] {
        EXPECT_GT(stacking_place(polyline_window(g)), stacking_place(main_window()))
            << "the main window covers the polyline window";
        EXPECT_GT(stacking_place(object_window(g)), stacking_place(main_window()));
        EXPECT_GT(stacking_place(attribute_window(g)), stacking_place(main_window()));
        EXPECT_FALSE(save_screen("desktop_after_click_on_page").empty());
    });

    // The user drags the polyline window by its title bar, closes it and opens it again.
    static GdkRectangle moved{};
    then([this] {
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(gtk_widget_get_window(polyline_window(g)), &x, &y);
        const GdkRectangle frame = frame_of(polyline_window(g));
        const int title_y = frame.y + (y - frame.y) / 2;
        move_pointer_to_screen(x + 30, title_y);
        press_button();
        for (int step = 1; step <= 10; ++step)
            move_pointer_to_screen(x + 30 + 12 * step, title_y + 15 * step);
        release_button();
    });
    then(desktop_settled(), [this] {
        moved = frame_of(polyline_window(g));
        EXPECT_NE(moved.x, 0);
        g.polyline.PolylineWindow->user_set(Attr::CloseRequest, 1);
    });
    then([this] { return !shown(polyline_window(g)); }, [] {});
    choose_menu("Add", "Polyline...");
    then(placed([this] { return polyline_window(g); }), [this] {
        const GdkRectangle again = frame_of(polyline_window(g));
        EXPECT_EQ(again.x, moved.x) << frame_text(again) << " instead of " << frame_text(moved);
        EXPECT_EQ(again.y, moved.y) << frame_text(again) << " instead of " << frame_text(moved);
        g.polyline.PolylineWindow->user_set(Attr::CloseRequest, 1);
    });
    quit();
    run();
}

// With "automatically open" set, both palettes open with the main window, in one go, before the
// window manager has framed it: they still stand beside it and apart.
TEST_F(DesktopWindows, PalettesOpenedAtStartStandBesideTheMainWindow)
{
    ASSERT_TRUE(write_settings_file(settings.current, {{20, std::int64_t{1}}}));
    then(placed([this] { return main_window(); }), [] {});
    then(placed([this] { return tools_window(g); }), [] {});
    then(placed([this] { return object_window(g); }), [this] {
        EXPECT_FALSE(save_screen("desktop_palettes_at_start").empty());
        expect_apart_and_on_screen(
            {{"main window", main_window()}, {"Tools palette", tools_window(g)}, {"Obj. palette", object_window(g)}});
    });
    quit();
    run();
}

TEST_F(DesktopWindows, MenuKeysWorkFromEveryWindowOfTheProgramWhileTextFieldsKeepTheirEditingKeys)
{
    // In a text field of a tool window, Ctrl+A selects its text (it is also "Attribute..."'s
    // key): typing replaces the whole of it.
    choose_menu("Add", "Tabel...");
    then(placed([this] { return table_window(g); }), [this] { focus_window(table_window(g)); });
    then(active([this] { return table_window(g); }), [this] { click(gtk::widget_of(*g.text.TableWidthString)); });
    then([this] { return gtk_widget_has_focus(gtk::widget_of(*g.text.TableWidthString)); },
         [] { tap_chord("a", true, false); });
    then(
        [this] {
            gint start = 0;
            gint end = 0;
            gtk_editable_get_selection_bounds(GTK_EDITABLE(gtk::widget_of(*g.text.TableWidthString)), &start, &end);
            return start == 0 && end == 4;
        },
        [] { type_text("12cm"); });
    then([this] { return g.text.TableWidthString->contents() == "12cm"; },
         [this] {
             EXPECT_FALSE(g.attribute.AttributeWindow->is_open()) << "the text field kept Ctrl+A";
             g.text.TableWindow->user_set(Attr::CloseRequest, 1);
         });

    // From the Obj. palette, with no text field there: Ctrl+A is "Attribute...".
    then([this] { click(gtk::widget_of(*g.main.ToolbarObjectButton)); });
    then(placed([this] { return object_window(g); }), [this] { focus_window(object_window(g)); });
    then(active([this] { return object_window(g); }), [] { tap_chord("a", true, false); });
    then(placed([this] { return attribute_window(g); }),
         [this] { EXPECT_EQ(g.attribute.AttributeRegister->active_page(), 0); });

    // From the "Attribute" window: Ctrl+Q asks whether to quit, and "Yes" ends the program.
    then([this] { focus_window(attribute_window(g)); });
    then(active([this] { return attribute_window(g); }), [] { tap_chord("q", true, false); });
    then([] { return requester_on_screen() != nullptr; },
         [] { EXPECT_FALSE(save_screen("desktop_quit_from_the_attribute_window").empty()); });
    answer_requester("Yes", "Should the program really quit ?");
    EXPECT_EQ(run(), 1);
}

TEST_F(DesktopWindows, AClickedSliderTakesTheKeyboardAndStepsByOne)
{
    add_by_drag("Rectangle...", 100, 100, 250, 200);
    choose_menu("Tools", "Attribute...");
    then(placed([this] { return attribute_window(g); }), [] {});
    click_tab(g.attribute.AttributeRegister, "Transformation");
    // The page shown and laid out: the track is where the click is aimed.
    then(in_turn({[this] { return g.attribute.AttributeRegister->active_page() == 1; },
                  at_rest([this] { return gtk::widget_of(*g.attribute.transformation.AngleSlider); })}),
         [this] { click_on_track(*g.attribute.transformation.AngleSlider, 0.25); });
    // Each key, then the value it gives, on the slider and, once the program has taken the
    // slider's message, on the rectangle it turns.
    static int clicked = 0;
    then(
        [this] {
            return gtk_widget_has_focus(gtk::widget_of(*g.attribute.transformation.AngleSlider)) &&
                   g.attribute.transformation.AngleSlider->value() > 0;
        },
        [this] {
            clicked = g.attribute.transformation.AngleSlider->value();
            EXPECT_LT(clicked, 350);
        });
    const std::pair<const char*, std::function<int()>> keys[] = {
        {"Right", [] { return clicked + 1; }},
        {"Left", [] { return clicked; }},
        {"Left", [] { return clicked - 1; }},
        {"Up", [] { return clicked; }},
        {"Down", [] { return clicked - 1; }},
        {"Page_Up", [] { return clicked + 9; }},
        {"Page_Down", [] { return clicked - 1; }},
        {"End", [] { return 360; }},
        {"Home", [] { return 0; }},
    };
    for (const auto& [key, expected] : keys) {
        then([key = key] { tap_key(key); });
        then(
            in_turn(
                {[this, expected = expected] { return g.attribute.transformation.AngleSlider->value() == expected(); },
                 settled()}),
            [this, expected = expected] { EXPECT_FLOAT_EQ(doc.ObjectTable[1].angle, static_cast<float>(expected())); });
    }
    then([] { EXPECT_FALSE(save_screen("desktop_slider_by_keys").empty()); });

    // The font size slider of the text editor, 7 to 420 on a short track: set to the point.
    choose_menu("Text", "Edit...");
    then(placed([this] { return text_editor_window(g); }), [this] { focus_window(text_editor_window(g)); });
    then(active([this] { return text_editor_window(g); }), [this] { click_on_track(*g.text.FontSizeSlider, 0.5); });
    then(
        [this] {
            return gtk_widget_has_focus(gtk::widget_of(*g.text.FontSizeSlider)) && g.text.FontSizeSlider->value() > 7;
        },
        [] { tap_key("Home"); });
    then([this] { return g.text.FontSizeSlider->value() == 7; },
         [] {
             for (int i = 0; i < 5; ++i)
                 tap_key("Right");
         });
    then(in_turn({[this] { return g.text.FontSizeSlider->value() == 12; }, settled()}),
         [this] { EXPECT_EQ(doc.ObjectTable[1].font_size, 12) << "the selected object takes the size"; });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
