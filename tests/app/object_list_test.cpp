// The object list and the geometry gadgets of the "Attribute" window, rebuilt by every render
// while the window is open; choosing a row selects its object.

#include "app/panel/object_list.h"
#include "app/windows/page_size_buttons.h"
#include "canvas/canvas_state.h"
#include "canvas/show_page.h"
#include "core/cell_group.h"
#include "core/text_field.h"
#include "panel_fixture.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

using test::add_object;
using test::add_rectangle;

// Fixture whose render shows the page with the current SelectedObject. The panel is rebuilt only
// by render, so each test calls it after changing the document.
class ObjectListTest : public PanelTest {
protected:
    void render() { show_page(program.page_view(), doc.SelectedObject); }
};

TEST_F(ObjectListTest, RowsOfTheLiveObjectsEachStandingForItsOwnRecord)
{
    auto& a = add_rectangle(doc, 10, 20, 30, 40);
    auto& b = add_object(doc, "kreis");
    b.deleted = 1;
    auto& c = add_object(doc, "text");
    c.x = 72;
    c.y = 144.5f;
    c.page = 3;
    c.marked = 1;
    render();
    // There are three rows: the title row and the two live records, since the deleted record 2
    // gets no row.
    ASSERT_EQ(g.attribute.ObjectList->count(), 3);
    EXPECT_EQ(shown(row(0)[0]), "Nr.");
    EXPECT_EQ(shown(row(0)[1]), "Name");
    EXPECT_EQ(shown(row(0)[4]), "Page");
    // The first column holds the record's number, not the row's, so row 2 shows "3." for record 3
    // and skips the deleted record; a y of 144.5 shows as "144.50pt".
    EXPECT_EQ(row(1), (std::vector<std::string>{"1.", "rechteck", "10.00pt", "20.00pt", "1."}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"3.", "text", "72.00pt", "144.50pt", "3."}));
    EXPECT_FALSE(g.attribute.ObjectList->is_selected(1));
    EXPECT_TRUE(g.attribute.ObjectList->is_selected(2)) << "marked objects are shown selected";

    // Choosing the second row selects record 3, through the pop-up as a user does it.
    driver->choose_in_popup(*g.attribute.ObjectListPopup, 2);
    run_queued();
    EXPECT_EQ(doc.SelectedObject, 3);
    EXPECT_EQ(g.attribute.ObjectListPopup->string().contents(), "text");
    (void)a;
}

TEST_F(ObjectListTest, ChoosingAnObjectOfTheKindAlreadyShownSelectsItToo)
{
    add_rectangle(doc, 10, 20, 30, 40);
    add_rectangle(doc, 100, 20, 30, 40);
    doc.SelectedObject = 1;
    render();
    // The pop-up already shows this kind's word, so the test checks that picking another row with
    // the same word still changes the selection, here to record 2.
    ASSERT_EQ(g.attribute.ObjectListPopup->string().contents(), "rechteck");
    driver->choose_in_popup(*g.attribute.ObjectListPopup, 2);
    run_queued();
    EXPECT_EQ(doc.SelectedObject, 2);
}

TEST_F(ObjectListTest, OpeningOnTheSelectedTypeWordActivatesTheTitleRow)
{
    add_rectangle(doc, 10, 20, 30, 40);
    add_object(doc, "kreis");
    doc.SelectedObject = 2;
    render();
    // The string equals the selected object's type word, so the title row 0 is active on opening.
    driver->open_popup(*g.attribute.ObjectListPopup);
    EXPECT_EQ(g.attribute.ObjectList->active(), 0);
    // Closing the pop-up keeps the string and leaves the selection at record 2.
    g.attribute.ObjectListPopup->close(true);
    EXPECT_EQ(g.attribute.ObjectListPopup->string().contents(), "kreis");
    EXPECT_EQ(doc.SelectedObject, 2);
    // A string that names no entry activates none.
    g.attribute.ObjectListPopup->string().set_contents("Kreis?", gui::SetMode::Quiet);
    driver->open_popup(*g.attribute.ObjectListPopup);
    // No entry matches the quietly set string, so no entry is active (-1).
    EXPECT_EQ(g.attribute.ObjectList->active(), -1);
    driver->cancel_popup(*g.attribute.ObjectListPopup);
}

TEST_F(ObjectListTest, ColumnsAndStringsInTheDocumentUnit)
{
    set_text(doc.ObjectTable[0].unit, "cm");
    auto& r = add_rectangle(doc, 72, 36, 72, 144);
    r.scale = 0.5f;
    r.line_width = 72;
    doc.SelectedObject = 1;
    render();
    // 72 points is 2.54 cm and 36 points is 1.27 cm; the list shows x and y unscaled.
    EXPECT_EQ(row(1)[2], "2.54cm");
    EXPECT_EQ(row(1)[3], "1.27cm");
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), "2.54cm");
    // The size strings apply the 0.5 scale: width 72 × 0.5 = 36 points = 1.27 cm and height 144 ×
    // 0.5 = 72 points = 2.54 cm. The line width of 72 points stays unscaled at 2.54 cm.
    EXPECT_EQ(g.attribute.info.ObjectWidthString->contents(), "1.27cm");
    EXPECT_EQ(g.attribute.info.ObjectHeightString->contents(), "2.54cm");
    EXPECT_EQ(g.attribute.info.LineWidthString->contents(), "2.54cm");
    // cm is entry 0 of the unit cycle.
    EXPECT_EQ(g.settings.UnitCycle->active(), 0);
}

TEST_F(ObjectListTest, GeometryStringsByKind)
{
    struct Case {
        const char* word;
        const char* x;
        const char* y;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {"magnetv", "105.00pt", "20.00pt", "", ""},
        {"magneth", "100.00pt", "25.00pt", "", ""},
        {"SVG", "100.00pt", "20.00pt", "", ""},
        {"poly", "100.00pt", "20.00pt", "14.00pt", "28.00pt"},
        {"customshape", "100.00pt", "20.00pt", "14.00pt", "28.00pt"},
        {"elipse", "100.00pt", "20.00pt", "6.00pt", "8.00pt"},
        {"3kasten", "100.00pt", "20.00pt", "", ""},
    };
    for (const Case& c : cases) {
        // Each kind starts from a fresh document, with the panel services and page following
        // installed again after the reset.
        reset_document();
        install_panel_services(program);
        follow_pages_in_the_object_list();
        auto& r = add_object(doc, c.word);
        r.x = 100;
        r.y = 20;
        r.scale = 2;
        r.extent_x = 3;
        r.extent_y = 4;
        r.width = 7;
        r.height = 14;
        doc.SelectedObject = 1;
        render();
        EXPECT_EQ(g.attribute.info.ObjectXString->contents(), c.x) << c.word;
        EXPECT_EQ(g.attribute.info.ObjectYString->contents(), c.y) << c.word;
        // Where sizes show, they are the extents or the width and height times the scale of 2.
        // Poly and customshape show 7 × 2 and 14 × 2, and elipse shows 3 × 2 and 4 × 2. The
        // magnets, SVG and 3kasten show no size, and each magnet's position is shifted by 5 points
        // on one axis.
        EXPECT_EQ(g.attribute.info.ObjectWidthString->contents(), c.width) << c.word;
        EXPECT_EQ(g.attribute.info.ObjectHeightString->contents(), c.height) << c.word;
        EXPECT_EQ(row(1)[2], "100.00pt") << "the list shows the record's own x";
    }
}

TEST_F(ObjectListTest, AngleSliderFoldsOnceWhileTheStringShowsTheAngle)
{
    auto& r = add_rectangle(doc, 10, 20, 30, 40);
    doc.SelectedObject = 1;
    struct Case {
        float angle;
        int slider;
        const char* text;
    };
    // The slider folds the angle into range once: -30 becomes 330 and 400 becomes 40, but 360
    // stays 360, and 12.5 shows as 12 on the slider.
    const Case cases[] = {{-30, 330, "-30.00°"}, {400, 40, "400.00°"}, {360, 360, "360.00°"}, {12.5f, 12, "12.50°"}};
    for (const Case& c : cases) {
        r.angle = c.angle;
        render();
        EXPECT_EQ(g.attribute.transformation.AngleSlider->value(), c.slider) << c.angle;
        // The editor keeps the fraction that the slider drops: 12.5 gives slider 12 and
        // AngleSliderValue 12.5, while the other cases have no fraction.
        EXPECT_FLOAT_EQ(ed.AngleSliderValue, static_cast<float>(c.slider) + (c.angle == 12.5f ? 0.5f : 0.0f));
        EXPECT_EQ(g.attribute.info.ObjectAngleString->contents(), c.text) << c.angle;
    }
    // Rendering never writes the folded slider value back to the record.
    EXPECT_EQ(r.angle, 12.5f);
}

TEST_F(ObjectListTest, SlidersByKindAndNothingWrittenBack)
{
    doc.PageWidth = 842;
    doc.PageHeight = 1191;
    // A larger page widens the sliders' ranges so that the rectangle's 700 and 1000 fit within
    // them.
    follow_page_size_in_sliders(program.gadgets.attribute.transformation, program.doc);
    ed.PlacementPhase = false;
    auto& cell = add_object(doc, "kasten");
    set_cell_type_word(cell, 3, false);
    cell.x = 50;
    cell.y = 60;
    auto& anchor = add_object(doc, "kasten");
    set_cell_type_word(anchor, 3, true);
    anchor.x = 70;
    anchor.y = 80;
    auto& r = add_rectangle(doc, 700.75f, 1000.5f, 30, 40);
    r.scale = 1.5f;
    // The sliders are set quietly to values no object holds, so a slider that a render leaves
    // alone still shows 11.
    g.attribute.transformation.ObjectXSlider->set_value(11, gui::SetMode::Quiet);
    g.attribute.transformation.ObjectYSlider->set_value(12, gui::SetMode::Quiet);

    doc.SelectedObject = 1;
    render();
    // The cell set with false leaves the position sliders at 11 and does not switch PlacementPhase
    // on.
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 11) << "a plain cell leaves the position sliders";
    EXPECT_FALSE(ed.PlacementPhase);
    doc.SelectedObject = 2;
    render();
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 70);
    EXPECT_EQ(g.attribute.transformation.ObjectYSlider->value(), 80);
    // The cell set with true moves the sliders to its 70 and 80 and switches PlacementPhase on.
    EXPECT_TRUE(ed.PlacementPhase);

    doc.SelectedObject = 3;
    render();
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 700);
    EXPECT_EQ(g.attribute.transformation.ObjectYSlider->value(), 1000);
    // The sliders cut 700.75 and 1000.5 down to whole points, and the scale of 1.5 shows as 150.
    EXPECT_EQ(g.attribute.transformation.ScaleSlider->value(), 150);
    // The refresh only shows: the input loop gets nothing that would cut the position to whole
    // points or clamp it to a slider's range.
    EXPECT_TRUE(run_queued().empty());
    EXPECT_EQ(r.x, 700.75f);
    EXPECT_EQ(r.y, 1000.5f);
}

TEST_F(ObjectListTest, LockAndEveryPageMarksFollowTheSelection)
{
    auto& a = add_rectangle(doc, 10, 20, 30, 40);
    a.locked = 1;
    auto& b = add_rectangle(doc, 10, 20, 30, 40);
    b.all_pages = 1;
    doc.SelectedObject = 1;
    render();
    // Record 1 is locked and record 2 is on every page; each render sets both checkmarks from the
    // selected record alone.
    EXPECT_TRUE(g.attribute.transformation.LockedCheckmark->selected());
    EXPECT_FALSE(g.attribute.transformation.AllPagesCheckmark->selected());
    doc.SelectedObject = 2;
    render();
    EXPECT_FALSE(g.attribute.transformation.LockedCheckmark->selected());
    EXPECT_TRUE(g.attribute.transformation.AllPagesCheckmark->selected());
    // Clearing the lock mark for record 2 queues nothing, so record 1 keeps its lock.
    EXPECT_TRUE(run_queued().empty());
    EXPECT_EQ(a.locked, 1);
}

TEST_F(ObjectListTest, ClosedWindowLeavesListAndStrings)
{
    add_rectangle(doc, 10, 20, 30, 40);
    doc.SelectedObject = 1;
    render();
    g.attribute.AttributeWindowOpen = 0;
    add_rectangle(doc, 50, 60, 30, 40);
    doc.SelectedObject = 2;
    render();
    // With the window marked closed, a render leaves the panel as it was: the list keeps two rows
    // and X still shows the first rectangle's 10.00pt.
    EXPECT_EQ(g.attribute.ObjectList->count(), 2);
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), "10.00pt");
    EXPECT_FALSE(g.attribute.transformation.ObjectXSlider->disabled());
}

TEST_F(ObjectListTest, SelectionThroughTheListTakesTheGroupOfAnAnchor)
{
    auto& anchor = add_object(doc, "kasten");
    set_cell_type_word(anchor, 4, true);
    add_rectangle(doc, 10, 20, 30, 40);
    // The group is preset to 9 so the test can see a selection replace it.
    ed.GrabbedBlockGroup = 9;
    render();
    driver->choose_in_popup(*g.attribute.ObjectListPopup, 1);
    run_queued();
    EXPECT_EQ(doc.SelectedObject, 1);
    // Choosing the anchor cell sets the grabbed group to the cell's group, 4.
    EXPECT_EQ(ed.GrabbedBlockGroup, 4);
    driver->choose_in_popup(*g.attribute.ObjectListPopup, 2);
    run_queued();
    // Choosing the plain rectangle clears the grabbed group to 0.
    EXPECT_EQ(ed.GrabbedBlockGroup, 0);
}

TEST_F(ObjectListTest, CanvasSelectionShowsTheObjectInThePanel)
{
    auto& r = add_rectangle(doc, 100, 100, 50, 50);
    r.line_width = 6;
    r.font_size = 31;
    // The click at 120,120 falls inside the rectangle spanning 100 to 150, which selects record 1
    // and fills the panel from it.
    driver->click(*g.main.Canvas, gui::TestDriver::box_point(*g.main.Canvas, 120, 120));
    EXPECT_EQ(doc.SelectedObject, 1);
    EXPECT_EQ(g.attribute.linestyle.LineWidthSlider->value(), 6);
    EXPECT_FALSE(g.attribute.transformation.ObjectXSlider->disabled());
    EXPECT_TRUE(g.attribute.ObjectList->is_selected(1));
    // The drag moves the object 100 across and 50 down, so x goes from 100 to 200.
    driver->drag(*g.main.Canvas, gui::TestDriver::box_point(*g.main.Canvas, 120, 120),
                 gui::TestDriver::box_point(*g.main.Canvas, 220, 170));
    EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), 200);
    EXPECT_EQ(g.attribute.info.ObjectXString->contents(), "200.00pt");
    // The panel shows the new x without queuing anything, so the record keeps exactly 200.
    EXPECT_TRUE(run_queued().empty());
    EXPECT_EQ(r.x, 200);
    // A press on empty canvas: nothing selected, the panel disabled.
    driver->click(*g.main.Canvas, gui::TestDriver::box_point(*g.main.Canvas, 500, 700));
    EXPECT_EQ(doc.SelectedObject, 0);
    // With nothing selected, the position sliders and the text font size slider are disabled.
    EXPECT_TRUE(g.attribute.transformation.ObjectXSlider->disabled());
    EXPECT_TRUE(g.text.FontSizeSlider->disabled());
}

}  // namespace
}  // namespace tivaro::app_testing
