// The real program with a full table, 999 objects on the page, and the "Attribute" window open:
// the user drags the object on top across the page with the mouse. Each step of the drag draws
// only the part of the page it changed; the object lands where it was dropped, the page shows
// it there, and the object list, opened afterwards, shows its new place in its own row.

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/windows/gadgets.h"
#include "canvas/show_page.h"
#include "core/document.h"
#include "core/text_field.h"
#include "core/units.h"
#include "platform/gui/gtk/peer.h"
#include "platform/gui/list.h"
#include "platform/gui/popup.h"
#include "program_on_screen.h"
#include "tests/support/page_harness.h"
#include "tests/support/spy_page_view.h"

namespace tivaro::gui::testing {
namespace {

// The object on top: a red rectangle, grabbed at its middle and dropped 150 points right of and
// 200 points below where it was grabbed.
constexpr float TopLeft = 100, TopTop = 120, TopWidth = 60, TopHeight = 40;
constexpr float GrabX = TopLeft + TopWidth / 2, GrabY = TopTop + TopHeight / 2;
constexpr float DropX = GrabX + 150, DropY = GrabY + 200;

// 998 small objects of four kinds over the whole page, then the red rectangle.
void fill_the_table(Document& doc)
{
    const char* const kinds[] = {"rechteck", "elipse", "kreis", "line"};
    for (int k = 0; k < MaxObjects - 1; ++k) {
        ObjectRecord& r = test::add_object(doc, kinds[k % 4]);
        r.x = static_cast<float>(20 + (k * 37) % 540);
        r.y = static_cast<float>(20 + (k * 53) % 790);
        r.extent_x = static_cast<float>(10 + k % 40);
        r.extent_y = static_cast<float>(8 + k % 30);
        r.angle = static_cast<float>(k % 5 == 0 ? k % 90 : 0);
        r.fill_kind = k % 3 == 0 ? 0 : 1;
        r.fill_rgb = test::colour(60 + k % 150, 120, 200);
    }
    test::fill_with(test::add_rectangle(doc, TopLeft, TopTop, TopWidth, TopHeight), 255, 0, 0);
    ASSERT_EQ(doc.ObjectCount, MaxObjects);
}

// A length as the object list writes it, in the document's unit.
std::string list_length(const Document& doc, float points)
{
    const std::string unit(text_of(doc.ObjectTable[0].unit));
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(points_to_unit(unit, points)), unit.c_str());
    return text;
}

// The text the object list on screen shows in a cell.
std::string list_cell(const Gadgets& g, int row, int column)
{
    return shown_cell(gtk::widget_of(*g.attribute.ObjectList), row, column);
}

class CrowdedPageOnScreen : public ProgramOnScreen {};

TEST_F(CrowdedPageOnScreen, DragWithTheAttributeWindowOpenShowsTheNewPlaceInTheObjectList)
{
    struct Counts {
        int whole = 0;
        int parts = 0;
        int renders = 0;
        int renders_before_release = 0;
    };
    auto counts = std::make_shared<Counts>();
    auto view = std::make_shared<test::SpyPageView>(doc, ed, page_image, program.text_work);
    then([this, counts, view] {
        fill_the_table(doc);
        show_page(program.page_view(), doc.SelectedObject);
        // Every render still reaches the canvas as the program made it; the test counts them.
        PageView* canvas = g.main.Canvas;
        view->on_page_rendered = [counts, canvas] {
            ++counts->renders;
            canvas->observer().page_rendered();
        };
        view->on_redraw = [counts, canvas] {
            ++counts->whole;
            canvas->redraw_page();
        };
        view->on_redraw_part = [counts, canvas](const cairo_region_t* changed) {
            ++counts->parts;
            canvas->redraw_page_part(changed);
        };
        g.main.Canvas->data().view = view.get();
        program.services.put_page_view_in_place(view.get());
    });
    choose_menu("Tools", "Attribute...");
    then([this] { return shown(attribute_window(g)) && g.attribute.ObjectList->count() == MaxObjects + 1; },
         [this] { focus_window(main_window()); });
    then(settled(), [counts] { *counts = {}; });
    then([this] {
        move_pointer_to(canvas_widget(), on_canvas(GrabX), on_canvas(GrabY));
        press_button();
    });
    then([this] { return doc.SelectedObject == MaxObjects; },
         [this] {
             // The user moves the mouse in a few steps, as a hand does.
             for (const float part : {0.25f, 0.5f, 0.75f, 1.0f})
                 move_pointer_to(canvas_widget(), on_canvas(GrabX + (DropX - GrabX) * part),
                                 on_canvas(GrabY + (DropY - GrabY) * part));
         });
    then([this] { return doc.ObjectTable[MaxObjects].x == TopLeft + (DropX - GrabX); },
         [counts] {
             counts->renders_before_release = counts->renders;
             release_button();
         });
    // The release renders what it changes (here nothing: the handles keep their colour).
    then([counts] { return counts->renders > counts->renders_before_release; },
         [this, counts] {
             const ObjectRecord& r = doc.ObjectTable[MaxObjects];
             EXPECT_EQ(r.x, TopLeft + (DropX - GrabX));
             EXPECT_EQ(r.y, TopTop + (DropY - GrabY));
             EXPECT_GE(counts->parts, 2) << "the press and the steps draw the part of the page they change";
             EXPECT_EQ(counts->whole, 0) << "nothing of the drag renders the whole page";
             // The page shows the rectangle where it was dropped, red where nothing lies over it.
             EXPECT_EQ(test::page_pixel(page_image, static_cast<int>(r.x) + 5, static_cast<int>(r.y) + 5), test::Red);

             // The list: the title row, then one row a record; the last is the rectangle's.
             ASSERT_EQ(g.attribute.ObjectList->count(), MaxObjects + 1);
             const std::vector<std::string> row = g.attribute.ObjectList->columns(MaxObjects);
             EXPECT_EQ(row[0], "999.");
             EXPECT_EQ(row[2], list_length(doc, r.x));
             EXPECT_EQ(row[3], list_length(doc, r.y));
             EXPECT_EQ(g.attribute.info.ObjectXString->contents(), list_length(doc, r.x));
         });
    screenshot("crowded_page_dragged");

    // The user opens the object list and scrolls down to the last row.
    then([this] {
        focus_window(attribute_window(g));
        click(gtk::widget_of(g.attribute.ObjectListPopup->button()));
    });
    then(
        [this] {
            return g.attribute.ObjectListPopup->is_open() &&
                   gtk_widget_get_mapped(gtk::widget_of(*g.attribute.ObjectList));
        },
        [this] {
            // The list on screen shows the rectangle's new place in its row.
            const ObjectRecord& r = doc.ObjectTable[MaxObjects];
            EXPECT_EQ(list_cell(g, MaxObjects, 0), "999.");
            EXPECT_EQ(list_cell(g, MaxObjects, 2), list_length(doc, r.x));
            EXPECT_EQ(list_cell(g, MaxObjects, 3), list_length(doc, r.y));
            EXPECT_EQ(list_cell(g, MaxObjects - 1, 0), "998.");
            GtkTreePath* last = gtk_tree_path_new_from_indices(MaxObjects, -1);
            gtk_tree_view_scroll_to_cell(GTK_TREE_VIEW(gtk::widget_of(*g.attribute.ObjectList)), last, nullptr, TRUE,
                                         1.0, 0.0);
            gtk_tree_path_free(last);
        });
    screenshot("crowded_page_object_list", [this] { return attribute_window(g); });
    then([] { tap_key("Escape"); });
    then([this] { return !g.attribute.ObjectListPopup->is_open(); }, [] {});
    quit();
    EXPECT_EQ(run(), 1);
}

}  // namespace
}  // namespace tivaro::gui::testing
