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

using test::ink_near;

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
             [this, &field] {
                 focus_window(attribute_window(g));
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
    then([this] { return shown(table_window(g)); }, [this] { click(gtk::widget_of(*g.text.CreateTableButton)); });
    then([this] { return doc.ObjectCount == 2 && !shown(table_window(g)); },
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
    then([this] { return shown(attribute_window(g)) && g.attribute.info.ObjectXString->contents() == "2.12cm"; },
         [this] { EXPECT_EQ(g.attribute.info.ObjectWidthString->contents(), "4.94cm"); });

    // Eight nines of centimetres: as wide as the page, 595 points, with its unit.
    type_into(g.attribute.info.ObjectWidthString, "99999999", [this] { return doc.ObjectTable[1].extent_x == 595.0f; });
    then([this] {
        EXPECT_EQ(g.attribute.info.ObjectWidthString->contents(), "20.99cm");
        EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(gtk::widget_of(*g.attribute.info.ObjectWidthString))),
                  std::string("20.99cm"));
        // The rectangle is drawn from where it was, out to the page's right edge.
        EXPECT_TRUE(ink_near(page_image, 60, 110));
        EXPECT_TRUE(ink_near(page_image, 300, 60));
        EXPECT_TRUE(ink_near(page_image, 590, 160));
    });
    // Letters: the height stays, and its field shows it again.
    type_into(g.attribute.info.ObjectHeightString, "abc",
              [this] { return g.attribute.info.ObjectHeightString->contents() == "3.53cm"; });
    then([this] { EXPECT_EQ(doc.ObjectTable[1].extent_y, 100.0f); });
    // A position left of the page lands on its edge; one typed whole stays as typed.
    type_into(g.attribute.info.ObjectXString, "-5", [this] { return doc.ObjectTable[1].x == 0.0f; });
    type_into(g.attribute.info.ObjectYString, "14.01", [this] { return doc.ObjectTable[1].y == 397.0f; });
    then(settled(), [this] {
        EXPECT_EQ(g.attribute.info.ObjectYString->contents(), "14.01cm");
        for (const StringGadget* field :
             {g.attribute.info.ObjectXString, g.attribute.info.ObjectYString, g.attribute.info.ObjectWidthString,
              g.attribute.info.ObjectHeightString, g.attribute.info.ObjectAngleString, g.attribute.info.LineWidthString,
              g.attribute.info.CornerRadiusString})
            EXPECT_EQ(shown_whole(*field), "");
    });
    screenshot("attribute_fields_after_typing", [this] { return attribute_window(g); });
    quit();
    run();
}

}  // namespace
}  // namespace tivaro::gui::testing
