// The real program as a user clicks and types in it: a table takes clicks only where it is
// drawn, so the object below it can be clicked; sizes and positions typed into the "Attribute"
// window land on the page however large the number, letters leave the value as it was, and
// each field shows its whole value with its unit.

#include <string>

#include "app/windows/gadgets.h"
#include "core/document.h"
#include "platform/gui/gtk/peer.h"
#include "program_on_screen.h"
#include "tests/support/page_harness.h"

namespace tivaro::gui::testing {
namespace {

using namespace std::chrono_literals;

GtkWidget* attribute_window() { return AttributeWindow ? gtk::widget_of(*AttributeWindow) : nullptr; }
GtkWidget* table_window() { return TableWindow ? gtk::widget_of(*TableWindow) : nullptr; }

// Some ink within two pixels of a page point.
bool ink_near(const PageImage& page_image, int x, int y) { return !test::ink_box(page_image, x - 2, y - 2, x + 3, y + 3, 200).empty(); }

// Empty when the entry shows all of its text; otherwise what is cut.
std::string shown_whole(const StringGadget& field)
{
    GtkEntry* entry = GTK_ENTRY(gtk::widget_of(field));
    GdkRectangle area;
    gtk_entry_get_text_area(entry, &area);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &width, &height);
    if (width <= area.width)
        return {};
    return "\"" + field.contents() + "\" is " + std::to_string(width) + " pixels in a field of " +
           std::to_string(area.width);
}

class SelectingAndTyping : public ProgramOnScreen {
protected:
    // The user clicks into the field, selects its text, types over it and presses Return; the
    // step after waits until the program has taken it.
    void type_into(StringGadget* const& field, const std::string& text, std::function<bool()> taken)
    {
        then([&field] { return field && gtk_widget_is_drawable(gtk::widget_of(*field)); },
             [&field] {
                 focus_window(attribute_window());
                 click(gtk::widget_of(*field));
             });
        then([&field] { return gtk_widget_has_focus(gtk::widget_of(*field)); },
             [text] {
                 tap_chord("a", true, false);
                 type_text(text);
                 tap_key("Return");
             });
        then(std::move(taken), [] {});
    }

    // A click on the page, and the object it selects (0: none). Each click here selects another
    // than the one before, so that the wait ends only once the click has been taken.
    void click_at(float x, float y, int selected)
    {
        click_on_page(x, y);
        then([this, selected] { return doc.SelectedObject == selected; }, [] {});
    }
};

TEST_F(SelectingAndTyping, ATableTakesClicksOnlyWhereItIsDrawn)
{
    // A rectangle first, then a table of one row above it at the page's corner: 10 cm wide and
    // 1.3 times its 18-point font high.
    add_by_drag("Rectangle...", 40, 40, 240, 120);
    choose_menu("Add", "Tabel...");
    then([] { return shown(table_window()); }, [] { click(gtk::widget_of(*CreateTableButton)); });
    then([this] { return doc.ObjectCount == 2 && !shown(table_window()); },
         [this] {
             EXPECT_NE(std::string(doc.ObjectTable[2].type_word).find("+kasten"), std::string::npos);
             EXPECT_TRUE(ink_near(page_image, 100, 23)) << "the table's lower edge";
             EXPECT_FALSE(ink_near(page_image, 100, 60)) << "nothing of the table far below it";
         });
    // Below the drawn table, inside the rectangle: the rectangle. On the table: the cell.
    // Between the two, and right of the rectangle under the table: nothing.
    click_at(100, 80, 1);
    click_at(150, 12, 2);
    screenshot("table_cell_selected");
    click_at(100, 32, 0);
    click_at(230, 100, 1);
    click_at(260, 80, 0);
    click_at(100, 45, 1);
    screenshot("rectangle_below_the_table_selected");
    quit();
    run();
}

TEST_F(SelectingAndTyping, TypedSizesAndPositionsLandOnThePageAndShowWhole)
{
    add_by_drag("Rectangle...", 60, 60, 200, 160);
    choose_menu("Tools", "Attribute...");
    then([] { return shown(attribute_window()) && ObjectXString->contents() == "2.12cm"; },
         [] { EXPECT_EQ(ObjectWidthString->contents(), "4.94cm"); });

    // Eight nines of centimetres: as wide as the page, 595 points, with its unit.
    type_into(ObjectWidthString, "99999999", [this] { return doc.ObjectTable[1].extent_x == 595.0f; });
    then([this] {
        EXPECT_EQ(ObjectWidthString->contents(), "20.99cm");
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(gtk::widget_of(*ObjectWidthString))), std::string("20.99cm"));
        // The rectangle is drawn from where it was, out to the page's right edge.
        EXPECT_TRUE(ink_near(page_image, 60, 110));
        EXPECT_TRUE(ink_near(page_image, 300, 60));
        EXPECT_TRUE(ink_near(page_image, 590, 160));
    });
    // Letters: the height stays, and its field shows it again.
    type_into(ObjectHeightString, "abc", [] { return ObjectHeightString->contents() == "3.53cm"; });
    then([this] { EXPECT_EQ(doc.ObjectTable[1].extent_y, 100.0f); });
    // A position left of the page lands on its edge; one typed whole stays as typed.
    type_into(ObjectXString, "-5", [this] { return doc.ObjectTable[1].x == 0.0f; });
    type_into(ObjectYString, "14.01", [this] { return doc.ObjectTable[1].y == 397.0f; });
    then(after(300ms), [] {
        EXPECT_EQ(ObjectYString->contents(), "14.01cm");
        for (const StringGadget* field : {ObjectXString, ObjectYString, ObjectWidthString, ObjectHeightString,
                                          ObjectAngleString, LineWidthString, CornerRadiusString})
            EXPECT_EQ(shown_whole(*field), "");
    });
    screenshot("attribute_fields_after_typing", attribute_window);
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
