// The real program edited as a new user would: three objects drawn through the "Add" menu, one
// recoloured through the "Attribute" window's colour page, duplicated, the copy moved to page 2,
// the pages switched with the page gadgets, an object deleted and the document emptied with
// "New...", each question answered. After every step the document and the page image agree
// with what was done; the page saved as PNG shows the new colour.

#include <cairo.h>

#include <algorithm>
#include <filesystem>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

// Where the objects are drawn, in page points (the program starts at 100 %).
constexpr float RectLeft = 60, RectTop = 60, RectRight = 200, RectBottom = 160;
constexpr float CircleLeft = 300, CircleTop = 80, CircleRight = 380;
constexpr float EllipseLeft = 100, EllipseTop = 300, EllipseRight = 260, EllipseBottom = 380;

// The copy lies 20 points right of and below the rectangle: this point is in the copy only.
constexpr int CopyOnlyX = 210, CopyOnlyY = 170;
constexpr int RectInsideX = 120, RectInsideY = 100;

GtkWidget* move_window(const Gadgets& g)
{
    return top_level_of(g.info.MoveToPageWindow);
}

// The tab of a register's page with the title, as the user sees it.
GtkWidget* tab_of(const Register& reg, const std::string& title)
{
    GtkNotebook* notebook = GTK_NOTEBOOK(gtk::widget_of(reg));
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        GtkWidget* tab = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        if (GTK_IS_LABEL(tab) && title == gtk_label_get_text(GTK_LABEL(tab)))
            return tab;
    }
    return nullptr;
}

// The menu item of entry index in the menu that a cycle pops up, once it is on screen (its
// items show the entries in cell views, in their order).
GtkWidget* popped_up_entry(int index)
{
    GtkWidget* found = nullptr;
    find_toplevel_where([&](GtkWidget* top) {
        GtkWidget* menu = gtk_widget_get_mapped(top) ? find_first(top, GTK_TYPE_MENU) : nullptr;
        if (!menu)
            return false;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        if (GList* item = g_list_nth(items, static_cast<guint>(index)))
            found = GTK_WIDGET(item->data);
        g_list_free(items);
        return found != nullptr;
    });
    return found && gtk_widget_get_mapped(found) ? found : nullptr;
}

// The red (0), green (1) or blue (2) slider of a colour adjuster.
GtkWidget* colour_slider(const ColourAdjust& adjust, int component)
{
    return gtk_grid_get_child_at(GTK_GRID(gtk::widget_of(adjust)), 1, component);
}

// Where a person clicks on a slider's track to put its knob at a fraction of its length: the
// track is what is left of the slider beside its number.
int on_track(GtkWidget* slider, double fraction)
{
    GdkRectangle track;
    gtk_range_get_range_rect(GTK_RANGE(slider), &track);
    return track.x + static_cast<int>(fraction * track.width);
}

test::Rgba shown_colour(Rgb colour)
{
    return {static_cast<int>(colour.red >> 24), static_cast<int>(colour.green >> 24),
            static_cast<int>(colour.blue >> 24), 255};
}

tivaro::Rgb as_record_colour(Rgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

bool has_ink(const PageImage& page_image, float left, float top, float right, float bottom)
{
    return !test::ink_box(page_image, static_cast<int>(left) - 2, static_cast<int>(top) - 2,
                          static_cast<int>(right) + 3, static_cast<int>(bottom) + 3)
                .empty();
}

class EditingOnScreen : public ProgramOnScreen {
protected:
    void screen(const std::string& name)
    {
        then(settled(), [name] { EXPECT_FALSE(save_screen(name).empty()) << name; });
    }

    // "Add" and the item, then a drag on the page from the first corner to the second.
    void draw_object(const std::string& item, int count_after, float x0, float y0, float x1, float y1)
    {
        choose_menu("Add", item);
        then([this] { return ed.PendingPlacement; }, [] {});
        drag_on_page(x0, y0, x1, y1);
        then([this, count_after] { return doc.ObjectCount == count_after && !ed.PendingPlacement; }, [] {});
    }

    // A click on the cycle, then on the entry in the menu it pops up.
    void choose_in_cycle(Cycle* const& cycle, const std::string& entry)
    {
        const auto index = [&cycle, entry] {
            const std::vector<std::string>& entries = cycle->entries();
            return static_cast<int>(std::find(entries.begin(), entries.end(), entry) - entries.begin());
        };
        then([&cycle] { return cycle && gtk_widget_is_drawable(gtk::widget_of(*cycle)); },
             [&cycle, index, entry] {
                 ASSERT_LT(index(), static_cast<int>(cycle->entries().size())) << "no entry " << entry;
                 click(gtk::widget_of(*cycle));
             });
        then([index] { return popped_up_entry(index()) != nullptr; }, [index] { click(popped_up_entry(index())); });
    }

    // The page number typed over the one the gadget shows (Ctrl+A selects it there, although
    // it is also the key of "Attribute..."), and Return.
    void type_page_number(const std::string& number)
    {
        then([this, number] {
            focus_window(main_window());
            click(gtk::widget_of(*g.main.PageNumberGadget));
            tap_chord("a", true, false);
            type_text(number);
            tap_key("Return");
        });
    }

    // A click on a register's tab.
    void click_tab(Register* const& reg, const std::string& title)
    {
        then([&reg, title] { return reg && tab_of(*reg, title) && gtk_widget_is_drawable(tab_of(*reg, title)); },
             [&reg, title] { click(tab_of(*reg, title)); });
    }
};

TEST_F(EditingOnScreen, NewUserDrawsRecoloursDuplicatesMovesDeletesAndStartsANewDocument)
{
    const std::string png = (folder / "edited-page.png").string();
    static Rgb chosen{};

    // Three objects, each drawn with a drag after its "Add" item.
    draw_object("Rectangle...", 1, RectLeft, RectTop, RectRight, RectBottom);
    draw_object("Circle...", 2, CircleLeft, CircleTop, CircleRight, CircleTop + 10);
    draw_object("Ellipsis...", 3, EllipseLeft, EllipseTop, EllipseRight, EllipseBottom);
    then([this] {
        EXPECT_STREQ(doc.ObjectTable[1].type_word, "rechteck");
        EXPECT_STREQ(doc.ObjectTable[2].type_word, "kreis");
        EXPECT_STREQ(doc.ObjectTable[3].type_word, "elipse");
        EXPECT_FLOAT_EQ(doc.ObjectTable[1].x, RectLeft);
        EXPECT_FLOAT_EQ(doc.ObjectTable[1].y, RectTop);
        EXPECT_FLOAT_EQ(doc.ObjectTable[1].extent_x, RectRight - RectLeft);
        EXPECT_FLOAT_EQ(doc.ObjectTable[1].extent_y, RectBottom - RectTop);
        // A circle is as high as the drag is wide.
        EXPECT_FLOAT_EQ(doc.ObjectTable[2].extent_x, CircleRight - CircleLeft);
        EXPECT_FLOAT_EQ(doc.ObjectTable[2].extent_y, CircleRight - CircleLeft);
        // Outlines on the page, nothing filled yet.
        EXPECT_TRUE(has_ink(page_image, RectLeft, RectTop, RectRight, RectBottom));
        EXPECT_TRUE(has_ink(page_image, CircleLeft, CircleTop, CircleRight, CircleTop + 80));
        EXPECT_TRUE(has_ink(page_image, EllipseLeft, EllipseTop, EllipseRight, EllipseBottom));
        EXPECT_EQ(test::page_pixel(page_image, RectInsideX, RectInsideY), test::OpaqueWhite);
    });
    screenshot("editing_three_objects");

    // The rectangle selected with a click and recoloured in the "Attribute" window.
    click_on_page(RectInsideX, RectInsideY);
    then([this] { return doc.SelectedObject == 1; }, [] {});
    choose_menu("Tools", "Attribute...");
    then([this] { return shown(attribute_window(g)); },
         [this] { EXPECT_EQ(g.attribute.AttributeRegister->active_page(), 0); });
    click_tab(g.attribute.AttributeRegister, "Color assignment");
    then([this] { return g.attribute.AttributeRegister->active_page() == 3; }, [] {});
    click_tab(g.attribute.colour.ColourRegister, "Filling");
    then([this] { return g.attribute.colour.ColourRegister->active_page() == 0; }, [] {});
    choose_in_cycle(g.attribute.colour.FillKindCycle, "Singlecolor");
    then([this] { return doc.ObjectTable[1].fill_kind == 1; },
         [this] {
             // Full red: a click on the track, then End.
             GtkWidget* red = colour_slider(*g.attribute.colour.FillColourAdjust, 0);
             click(red, on_track(red, 0.9));
             focus_window(attribute_window(g));
             tap_key("End");
         });
    then([this] { return doc.ObjectTable[1].fill_rgb[0] == 0xFFFFFFFFu; },
         [this] {
             // Some green: the knob put about halfway along its track by a click.
             GtkWidget* green = colour_slider(*g.attribute.colour.FillColourAdjust, 1);
             click(green, on_track(green, 0.5));
         });
    then([this] { return (doc.ObjectTable[1].fill_rgb[1] >> 24) > 60; },
         [this] {
             // No blue: Home on the blue slider.
             GtkWidget* blue = colour_slider(*g.attribute.colour.FillColourAdjust, 2);
             click(blue, on_track(blue, 0.1));
             focus_window(attribute_window(g));
             tap_key("Home");
         });
    then([this] { return doc.ObjectTable[1].fill_rgb[2] == 0 && g.attribute.colour.FillColourAdjust->rgb().blue == 0; },
         [this] {
             chosen = g.attribute.colour.FillColourAdjust->rgb();
             const ObjectRecord& r = doc.ObjectTable[1];
             EXPECT_EQ(r.fill_kind, 1);
             EXPECT_EQ(r.fill_rgb, as_record_colour(chosen));
             EXPECT_GT(chosen.green >> 24, 60u);
             EXPECT_LT(chosen.green >> 24, 200u);
             // The other objects keep their colours.
             EXPECT_EQ(doc.ObjectTable[2].fill_kind, 0);
             EXPECT_EQ(doc.ObjectTable[3].fill_kind, 0);
             EXPECT_TRUE(test::near(test::page_pixel(page_image, RectInsideX, RectInsideY), shown_colour(chosen), 2))
                 << ::testing::PrintToString(test::page_pixel(page_image, RectInsideX, RectInsideY));
             EXPECT_EQ(test::page_pixel(page_image, (CircleLeft + CircleRight) / 2, CircleTop + 40), test::OpaqueWhite);
         });
    screenshot("editing_recoloured_attribute_window", [this] { return attribute_window(g); });
    screen("editing_recoloured_screen");
    // Without a window manager the "Attribute" window opens over the main window: the user
    // brings the main window to the front to look at the page.
    then([this] { focus_window(main_window()); });
    screenshot("editing_recoloured");

    // The page saved as PNG shows the new colour where the rectangle is.
    choose_menu("Drawingsurface", "Save as...");
    choose_file(png);
    then([png] { return std::filesystem::exists(png) && !shown(find_toplevel(GTK_TYPE_FILE_CHOOSER_DIALOG)); },
         [png] {
             cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
             ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
             EXPECT_EQ(cairo_image_surface_get_width(image), 595);
             EXPECT_TRUE(test::near(test::pixel_at(image, RectInsideX, RectInsideY), shown_colour(chosen), 2))
                 << ::testing::PrintToString(test::pixel_at(image, RectInsideX, RectInsideY));
             EXPECT_EQ(test::pixel_at(image, 400, 600), test::OpaqueWhite);
             EXPECT_EQ(test::pixel_at(image, CopyOnlyX, CopyOnlyY), test::OpaqueWhite);
             cairo_surface_destroy(image);
         });

    // "Duplicate...": a copy 20 points right and down, in the same colour, selected.
    choose_menu("Tools", "Duplicate...");
    then([this] { return doc.ObjectCount == 4; },
         [this] {
             const ObjectRecord& copy = doc.ObjectTable[4];
             EXPECT_STREQ(copy.type_word, "rechteck");
             EXPECT_FLOAT_EQ(copy.x, RectLeft + 20);
             EXPECT_FLOAT_EQ(copy.y, RectTop + 20);
             EXPECT_EQ(copy.page, 1);
             EXPECT_EQ(copy.fill_rgb, as_record_colour(chosen));
             EXPECT_EQ(doc.SelectedObject, 4);
             EXPECT_TRUE(test::near(test::page_pixel(page_image, CopyOnlyX, CopyOnlyY), shown_colour(chosen), 2))
                 << ::testing::PrintToString(test::page_pixel(page_image, CopyOnlyX, CopyOnlyY));
         });
    screenshot("editing_duplicated");

    // "Move to...": the copy to page 2, typed in the "Move to Page" window.
    choose_menu("Tools", "Move to...");
    then([this] { return shown(move_window(g)); },
         [this] {
             focus_window(move_window(g));
             click(gtk::widget_of(*g.info.MoveToPageString));
             tap_chord("a", true, false);
             type_text("2");
             tap_key("Return");
         });
    then([this] { return doc.ObjectTable[4].page == 2 && !shown(move_window(g)); },
         [this] {
             EXPECT_EQ(doc.ObjectTable[1].page, 1);
             EXPECT_EQ(doc.CurrentPage, 1);
             EXPECT_EQ(test::page_pixel(page_image, CopyOnlyX, CopyOnlyY), test::OpaqueWhite);
             EXPECT_TRUE(test::near(test::page_pixel(page_image, RectInsideX, RectInsideY), shown_colour(chosen), 2));
         });
    screenshot("editing_copy_moved_away");

    // The page gadgets: to page 2, where only the copy is, and back.
    then([this] { click(gtk::widget_of(*g.main.PageNextButton)); });
    then([this] { return doc.CurrentPage == 2; },
         [this] {
             EXPECT_EQ(g.main.PageNumberGadget->contents(), "2");
             EXPECT_TRUE(test::near(test::page_pixel(page_image, CopyOnlyX, CopyOnlyY), shown_colour(chosen), 2))
                 << ::testing::PrintToString(test::page_pixel(page_image, CopyOnlyX, CopyOnlyY));
             // The original and the other objects stay on page 1.
             EXPECT_EQ(test::page_pixel(page_image, RectLeft + 5, RectTop + 5), test::OpaqueWhite);
             EXPECT_FALSE(has_ink(page_image, CircleLeft, CircleTop, CircleRight, CircleTop + 80));
             EXPECT_FALSE(has_ink(page_image, EllipseLeft, EllipseTop, EllipseRight, EllipseBottom));
         });
    screenshot("editing_page_2");
    then([this] { click(gtk::widget_of(*g.main.PagePreviousButton)); });
    then([this] { return doc.CurrentPage == 1; },
         [this] {
             EXPECT_EQ(g.main.PageNumberGadget->contents(), "1");
             EXPECT_TRUE(test::near(test::page_pixel(page_image, RectInsideX, RectInsideY), shown_colour(chosen), 2));
             EXPECT_TRUE(has_ink(page_image, CircleLeft, CircleTop, CircleRight, CircleTop + 80));
         });

    // The circle selected with a click and deleted after "Yes" to the question.
    click_on_page((CircleLeft + CircleRight) / 2, CircleTop + 40);
    then([this] { return doc.SelectedObject == 2; }, [] {});
    choose_menu("Tools", "Delete...");
    screen("editing_delete_question");
    answer_requester("Yes", "Should the object is really deleted?");
    then([this] { return doc.ObjectTable[2].deleted == 1; },
         [this] {
             EXPECT_FALSE(has_ink(page_image, CircleLeft, CircleTop, CircleRight, CircleTop + 80));
             EXPECT_TRUE(has_ink(page_image, EllipseLeft, EllipseTop, EllipseRight, EllipseBottom));
             EXPECT_EQ(doc.ObjectTable[1].deleted, 0);
             EXPECT_EQ(doc.ObjectTable[3].deleted, 0);
             EXPECT_EQ(doc.ObjectTable[4].deleted, 0);
         });
    screenshot("editing_circle_deleted");

    // "New..." and "Yes": an empty page, nothing selected.
    choose_menu("Project", "New...");
    answer_requester("Yes", "You wish to remove the old project and create a new one ?");
    then([this] { return doc.ObjectCount == 0; },
         [this] {
             EXPECT_EQ(doc.SelectedObject, 0);
             EXPECT_EQ(doc.CurrentPage, 1);
             EXPECT_TRUE(test::ink_box(page_image, 0, 0, 595, 842).empty())
                 << test::ink_box(page_image, 0, 0, 595, 842);
             EXPECT_EQ(test::page_pixel(page_image, RectInsideX, RectInsideY), test::OpaqueWhite);
         });
    screenshot("editing_new_document");
    then([this] {
        focus_window(attribute_window(g));
        // Nothing is selected: the object list holds its title row alone and the colour gadgets
        // are ghosted.
        EXPECT_EQ(g.attribute.ObjectList->count(), 1) << ::testing::PrintToString(g.attribute.ObjectList->entries());
        EXPECT_FALSE(gtk_widget_is_sensitive(colour_slider(*g.attribute.colour.FillColourAdjust, 0)));
    });
    screenshot("editing_new_attribute_window", [this] { return attribute_window(g); });
    quit();
    EXPECT_EQ(run(), 1);
}

// The reddest of the pixels across a vertical edge of one point's width at (x, y): a thin line
// lies across two pixels.
test::Rgba edge_colour(const PageImage& page_image, int x, int y)
{
    test::Rgba reddest = test::page_pixel(page_image, x - 2, y);
    for (int dx = -1; dx <= 2; ++dx) {
        const test::Rgba p = test::page_pixel(page_image, x + dx, y);
        if (p.r - p.g > reddest.r - reddest.g)
            reddest = p;
    }
    return reddest;
}

// The same work the other ways in that the program offers: command keys, the canvas's context
// menu, the "Tools" palette's buttons and the typed page number; each question answered "No"
// first, which keeps everything as it was.
TEST_F(EditingOnScreen, CommandKeysContextMenuToolButtonsAndTypedPages)
{
    const auto key = [this](const char* keysym, bool shift = false) {
        then([this, keysym, shift] {
            focus_window(main_window());
            tap_chord(keysym, true, shift);
        });
    };
    const auto tool_button = [](PictureButton* const& button) { return gtk::widget_of(*button); };

    // Ctrl+7 is "Rectangle...".
    key("7");
    then([this] { return ed.PendingPlacement; }, [] {});
    drag_on_page(RectLeft, RectTop, RectRight, RectBottom);
    then([this] { return doc.ObjectCount == 1 && !ed.PendingPlacement && doc.SelectedObject == 1; }, [] {});

    // The context menu's "Attribute..." opens the window on "Info"; on the "Line" page of the
    // colours the red slider at its end makes the outline red.
    then([this] { click(canvas_widget(), on_canvas(RectInsideX), on_canvas(RectInsideY), 3); });
    then([] { return popped_up_item("Attribute...") != nullptr; }, [] { click(popped_up_item("Attribute...")); });
    then([this] { return shown(attribute_window(g)); },
         [this] { EXPECT_EQ(g.attribute.AttributeRegister->active_page(), 0); });
    click_tab(g.attribute.AttributeRegister, "Color assignment");
    click_tab(g.attribute.colour.ColourRegister, "Line");
    then(
        [this] {
            return g.attribute.colour.ColourRegister->active_page() == 1 &&
                   g.attribute.colour.LineColourModeCycle->active() == 1;
        },
        [this] {
            GtkWidget* red = colour_slider(*g.attribute.colour.LineColourAdjust, 0);
            click(red, on_track(red, 0.9));
            focus_window(attribute_window(g));
            tap_key("End");
        });
    then([this] { return doc.ObjectTable[1].line_rgb[0] == 0xFFFFFFFFu; },
         [this] {
             const ObjectRecord& r = doc.ObjectTable[1];
             EXPECT_EQ(r.stroke_kind, 1);
             EXPECT_EQ(r.line_rgb[1] >> 24, 0u);
             EXPECT_EQ(r.line_rgb[2] >> 24, 0u);
             EXPECT_EQ(r.fill_kind, 0);
             const test::Rgba edge = edge_colour(page_image, static_cast<int>(RectLeft), RectInsideY);
             EXPECT_GE(edge.r, 250) << ::testing::PrintToString(edge);
             EXPECT_LE(edge.g, 140) << ::testing::PrintToString(edge);
             EXPECT_EQ(test::page_pixel(page_image, RectInsideX, RectInsideY), test::OpaqueWhite);
         });
    screen("editing_keys_line_recoloured_screen");

    // The "Tools" palette from the toolbar: its duplicate button, then its move button with
    // 250 typed, which is told (there is no such page), then 100, the last page.
    then([this] {
        focus_window(main_window());
        click(gtk::widget_of(*g.main.ToolbarToolsButton));
    });
    then(
        [this, tool_button] {
            return shown(top_level_of(g.tools.ToolsWindow)) &&
                   gtk_widget_is_drawable(tool_button(g.tools.DuplicateButton));
        },
        [this, tool_button] {
            focus_window(top_level_of(g.tools.ToolsWindow));
            click(tool_button(g.tools.DuplicateButton));
        });
    then([this] { return doc.ObjectCount == 2 && doc.SelectedObject == 2; },
         [this] { EXPECT_EQ(doc.ObjectTable[2].line_rgb, doc.ObjectTable[1].line_rgb); });
    screen("editing_keys_tools_palette_screen");
    then([this, tool_button] {
        focus_window(top_level_of(g.tools.ToolsWindow));
        click(tool_button(g.tools.MoveToPageButton));
    });
    then([this] { return shown(move_window(g)); },
         [this] {
             focus_window(move_window(g));
             click(gtk::widget_of(*g.info.MoveToPageString));
             tap_chord("a", true, false);
             type_text("250");
             tap_key("Return");
         });
    answer_requester("OK", "There is no page 250.");
    then(answered_and_settled(), [this] {
        EXPECT_EQ(doc.ObjectTable[2].page, 1);
        ASSERT_TRUE(shown(move_window(g)));
        focus_window(move_window(g));
        click(gtk::widget_of(*g.info.MoveToPageString));
        tap_chord("a", true, false);
        type_text("100");
        tap_key("Return");
    });
    then([this] { return doc.ObjectTable[2].page != 1 && !shown(move_window(g)); },
         [this] {
             EXPECT_EQ(doc.ObjectTable[2].page, 100);
             EXPECT_EQ(doc.ObjectTable[1].page, 1);
         });

    // Page 100 typed in the page gadget; the next-page button there stays on 100.
    type_page_number("100");
    then([this] { return doc.CurrentPage == 100; },
         [this] {
             EXPECT_EQ(g.main.PageNumberGadget->contents(), "100");
             EXPECT_EQ(test::page_pixel(page_image, RectInsideX, RectInsideY), test::OpaqueWhite);
             const test::Rgba edge = edge_colour(page_image, static_cast<int>(RectLeft) + 20, RectInsideY + 20);
             EXPECT_GE(edge.r, 250) << ::testing::PrintToString(edge);
             EXPECT_LE(edge.g, 140) << ::testing::PrintToString(edge);
             click(gtk::widget_of(*g.main.PageNextButton));
         });
    then(settled(), [this] {
        EXPECT_EQ(doc.CurrentPage, 100);
        EXPECT_EQ(g.main.PageNumberGadget->contents(), "100");
    });
    screenshot("editing_keys_page_100");
    type_page_number("1");
    then([this] { return doc.CurrentPage == 1; },
         [this] { EXPECT_TRUE(has_ink(page_image, RectLeft, RectTop, RectRight, RectBottom)); });

    // Ctrl+D ("Delete...") on the rectangle, answered "No", then the palette's delete button
    // answered "Yes".
    click_on_page(RectInsideX, RectInsideY);
    then([this] { return doc.SelectedObject == 1; }, [] {});
    key("d");
    answer_requester("No", "Should the object is really deleted?");
    then(answered_and_settled(), [this] {
        EXPECT_EQ(doc.ObjectTable[1].deleted, 0);
        EXPECT_TRUE(has_ink(page_image, RectLeft, RectTop, RectRight, RectBottom));
    });
    then([this, tool_button] {
        focus_window(top_level_of(g.tools.ToolsWindow));
        click(tool_button(g.tools.DeleteButton));
    });
    answer_requester("Yes", "Should the object is really deleted?");
    then([this] { return doc.ObjectTable[1].deleted == 1; },
         [this] { EXPECT_FALSE(has_ink(page_image, RectLeft, RectTop, RectRight, RectBottom)); });

    // Ctrl+N ("New..."): "No" keeps the copy on page 100, "Yes" empties the document.
    key("n");
    answer_requester("No", "You wish to remove the old project and create a new one ?");
    then(answered_and_settled(), [this] { EXPECT_EQ(doc.ObjectCount, 2); });
    key("n");
    answer_requester("Yes", "You wish to remove the old project and create a new one ?");
    then([this] { return doc.ObjectCount == 0; }, [this] { EXPECT_EQ(doc.SelectedObject, 0); });
    screenshot("editing_keys_new_document");
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
