// The "Add" commands and the "Object" window's tools through the built GUI: each kind's
// defaults, the refusals, the panel attributes a new object takes, custom shapes.

#include <string>

#include "app/commands/create_commands.h"
#include "app/commands/dispatch.h"
#include "app/panel/panel_attributes.h"
#include "canvas/bubbles.h"
#include "core/document.h"
#include "core/text_field.h"
#include "gui_fixture.h"
#include "render/page_image.h"
#include "render/render_page.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

class CreateCommands : public GuiTest {
protected:
    // Starts from a renewed document whose record 0 holds unit "cm", which new objects are
    // expected to copy. Placement and text editing are switched off, and all windows are opened so
    // every tool and panel gadget can be used.
    CreateCommands()
    {
        renew_document(doc);
        set_text(doc.ObjectTable[0].unit, "cm");
        ed.PendingPlacement = false;
        ed.PlacementPhase = true;
        ed.TextEditMode = false;
        ed.HideBubbles = false;
        g.main.Canvas->data().CanvasBubble = 0;
        open_all_windows();
    }
    ~CreateCommands() override
    {
        // Renews again and empties record 0's unit so later tests start with no unit set.
        renew_document(doc);
        ed.PendingPlacement = false;
        ed.PlacementPhase = true;
        g.main.Canvas->data().CanvasBubble = 0;
        set_text(doc.ObjectTable[0].unit, "");
    }

    // What the input loop does with everything queued.
    void run_queued()
    {
        // drain hands back the queued return IDs, which are dispatched in order.
        for (gui::ReturnId id : drain())
            program.commands.dispatch(id);
    }
    void command(const char* menu_label)
    {
        driver->choose_menu(*g.main.MainWindow, menu_label);
        run_queued();
    }
    void tool(gui::Object* button)
    {
        driver->press(*button);
        run_queued();
    }
    // The newest object sits at ObjectTable[ObjectCount]: the first one created is record 1, and
    // record 0 is not an object.
    const ObjectRecord& newest() const { return doc.ObjectTable[doc.ObjectCount]; }
};

TEST_F(CreateCommands, NewRectangleHasTheCommonDefaultsAndWaitsForTheCanvas)
{
    doc.CurrentPage = 3;
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 4);
    // drain discards the slider's queued ID, so only the menu handler runs; the new record still
    // reads the width 4 from the panel.
    drain();
    command("Rectangle...");
    ASSERT_EQ(doc.ObjectCount, 1);
    const ObjectRecord& r = newest();
    EXPECT_EQ(text_of(r.type_word), "rechteck");
    EXPECT_EQ(r.page, 3);
    EXPECT_EQ(r.scale, 1.0f);
    EXPECT_EQ(r.angle, 0.0f);
    EXPECT_EQ(r.deleted, 0);
    EXPECT_EQ(text_of(r.fill_picture), "-");
    EXPECT_EQ(text_of(r.line_picture), "-");
    EXPECT_EQ(text_of(r.path), "-");
    EXPECT_EQ(text_of(r.text_content), "");
    EXPECT_EQ(text_of(r.unit), "cm");
    EXPECT_EQ(r.fill_kind, 0);
    EXPECT_EQ(r.stroke_kind, 1);
    EXPECT_EQ(r.fill_rgb, (Rgb{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(r.line_rgb, (Rgb{0, 0, 0}));
    for (int alpha : {r.text_alpha, r.fill_alpha, r.line_alpha, r.stop1_alpha, r.stop2_alpha})
        EXPECT_EQ(alpha, 255);
    EXPECT_EQ(r.fill_repeat, 1);
    // x and extents of -1 mark a rectangle not yet placed; the drag test shows the canvas filling
    // them in.
    EXPECT_EQ(r.x, -1.0f);
    EXPECT_EQ(r.extent_x, -1.0f);
    EXPECT_EQ(r.extent_y, -1.0f);
    // (width and height are the renderer's working copies once the page is drawn)
    EXPECT_EQ(r.line_width, 4);
    EXPECT_EQ(r.font_size, 18);
    EXPECT_EQ(r.marked, 0);
    EXPECT_TRUE(ed.PendingPlacement);
    EXPECT_FALSE(ed.PlacementPhase);
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Drawing);
    // The fixture does not restore CurrentPage, so the test puts it back to 1.
    doc.CurrentPage = 1;
}

TEST_F(CreateCommands, EachArmedKindGetsItsOwnValues)
{
    struct Case {
        gui::PictureButton** button;
        const char* type_word;
        const char* text;
        const char* path;
        float start;
        bool white;
        int marked;
    };
    // Only text gets text "Text" and marked -1, only line starts without white fill, and only
    // polyline starts at x 0 with path "0L 0-,".
    const Case cases[] = {
        {&g.object_palette.TextToolButton, "text", "Text", "-", -1.0f, true, -1},
        {&g.object_palette.LineToolButton, "line", "", "-", -1.0f, false, 0},
        {&g.object_palette.CircleToolButton, "kreis", "", "-", -1.0f, true, 0},
        {&g.object_palette.EllipseToolButton, "elipse", "", "-", -1.0f, true, 0},
        {&g.object_palette.PolylineToolButton, "poly", "", "0L 0-,", 0.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type_word);
        // Cleared by hand each pass because a pending object makes the next tool refuse, as the
        // refusal test shows.
        ed.PendingPlacement = false;
        tool(*c.button);
        const ObjectRecord& r = newest();
        EXPECT_EQ(text_of(r.type_word), c.type_word);
        EXPECT_EQ(text_of(r.text_content), c.text);
        EXPECT_EQ(text_of(r.path), c.path);
        EXPECT_EQ(r.x, c.start);
        EXPECT_EQ(r.extent_x, c.start);
        EXPECT_EQ(r.fill_rgb[0], c.white ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(r.marked, c.marked);
        EXPECT_TRUE(ed.PendingPlacement);
    }
    EXPECT_EQ(doc.ObjectCount, 5);
}

TEST_F(CreateCommands, TextObjectIsTypedInADashedFrame)
{
    // Set beforehand so the test can see the text command turn it off.
    doc.PlainTextLines = true;
    command("Text...");
    EXPECT_EQ(text_of(newest().text_content), "Text");
    EXPECT_TRUE(ed.TextEditMode);
    EXPECT_FALSE(doc.PlainTextLines);
}

TEST_F(CreateCommands, PolylineOpensItsWindowWithCreateDisabledAndTheStartBubble)
{
    g.polyline.PolylineWindow->close();
    command("Polyline...");
    EXPECT_EQ(text_of(newest().path), "0L 0-,");
    EXPECT_TRUE(g.polyline.CreatePolylineButton->disabled());
    EXPECT_TRUE(g.polyline.PolylineWindow->is_open());
    EXPECT_EQ(ed.PolylinePointCount, 0);
    EXPECT_NE(g.main.Canvas->data().CanvasBubble, 0u);
    ASSERT_EQ(g.main.Canvas->bubbles().size(), 1u);
    EXPECT_EQ(g.main.Canvas->bubbles().begin()->second.text, bubble_texts::PolylineStart);
    EXPECT_EQ(g.main.Canvas->bubbles().begin()->second.x, -40);
    EXPECT_EQ(g.main.Canvas->bubbles().begin()->second.y, 350);
}

TEST_F(CreateCommands, CommandsAreRefusedWhileANewObjectWaits)
{
    command("Rectangle...");
    // Circle is refused while the rectangle waits; the only effect is that the selection drops to
    // 0.
    doc.SelectedObject = 1;
    command("Circle...");
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(newest().type_word), "rechteck");
    EXPECT_TRUE(ed.PendingPlacement);
    EXPECT_EQ(doc.SelectedObject, 0);  // only the selection is gone
    // Tool and shape buttons are refused the same way.
    tool(g.object_palette.MagnetVToolButton);
    tool(g.shapes.ShapeHeartButton);
    EXPECT_EQ(doc.ObjectCount, 1);
}

TEST_F(CreateCommands, MagnetLinesArePlacedAtOnceAcrossThePage)
{
    // Magnet lines need no canvas step: two presses give two records at once, with nothing pending
    // or selected.
    tool(g.object_palette.MagnetVToolButton);
    tool(g.object_palette.MagnetVToolButton);
    ASSERT_EQ(doc.ObjectCount, 2);
    for (int i : {1, 2}) {
        const ObjectRecord& r = doc.ObjectTable[i];
        EXPECT_EQ(text_of(r.type_word), "magnetv");
        EXPECT_EQ(r.x, 100.0f);
        EXPECT_EQ(r.y, 5.0f);
        EXPECT_EQ(r.width, 10.0f);
        EXPECT_EQ(r.extent_y, 842.0f);
        EXPECT_EQ(r.page, 1);
    }
    EXPECT_EQ(doc.SelectedObject, 0);
    EXPECT_FALSE(ed.PendingPlacement);
    // The horizontal line's width and extent_x follow the PageWidth set here, 842, at y 100.
    doc.PageWidth = 842;
    doc.PageHeight = 595;
    command("Magnetl. H.");
    EXPECT_EQ(newest().width, 842.0f);
    EXPECT_EQ(newest().extent_x, 842.0f);
    EXPECT_EQ(newest().y, 100.0f);
    // A rectangle still arms after the magnet lines, so they leave no pending state behind.
    command("Rectangle...");
    EXPECT_TRUE(ed.PendingPlacement);
    EXPECT_EQ(text_of(newest().type_word), "rechteck");
}

TEST_F(CreateCommands, CustomShapesArePlacedSelectedWithTheirBoxes)
{
    struct Case {
        gui::PictureButton** button;
        int kind;
        float width, height;
    };
    // Boxes are 100 by 100, except the callout and both sideways arrows, which are 200 wide, and
    // the up arrow, which is 200 tall.
    const Case cases[] = {
        {&g.shapes.ShapeStar4Button, 0, 100, 100},    {&g.shapes.ShapeCrossButton, 9, 100, 100},
        {&g.shapes.ShapeCalloutButton, 10, 200, 100}, {&g.shapes.ShapeLeftArrowButton, 11, 200, 100},
        {&g.shapes.ShapeUpArrowButton, 12, 100, 200}, {&g.shapes.ShapeLeftRightArrowButton, 13, 200, 100},
        {&g.shapes.ShapeHeartButton, 14, 100, 100},
    };
    doc.CurrentPage = 3;
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 3);
    driver->move_slider(*g.text.FontSizeSlider, 24);
    drain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Placing a shape closes the chooser, so it is reopened each pass.
        g.shapes.ShapeChooserWindow->open();
        tool(*c.button);
        const ObjectRecord& r = newest();
        EXPECT_EQ(text_of(r.type_word), "customshape");
        EXPECT_EQ(r.shape_kind, c.kind);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.x, 100.0f);
        EXPECT_EQ(r.y, 100.0f);
        EXPECT_EQ(r.page, 3);
        EXPECT_EQ(r.line_width, 3);
        EXPECT_EQ(r.font_size, 24);
        EXPECT_EQ(r.gradient_rgb2[0], 0xFFFFFFFFu);
        // A custom shape is selected as soon as it is placed, unlike an armed rectangle, which
        // leaves the selection at 0.
        EXPECT_EQ(doc.SelectedObject, doc.ObjectCount);
        EXPECT_FALSE(g.shapes.ShapeChooserWindow->is_open());
        EXPECT_FALSE(ed.PendingPlacement);
        EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);
    }
    doc.CurrentPage = 1;
}

TEST_F(CreateCommands, TheHeartIsDrawnOnThePageWithThePanelLineWidth)
{
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 3);
    drain();
    tool(g.shapes.ShapeHeartButton);
    // The heart's outline runs through its box: somewhere along the box's middle column there
    // is ink, and the corners of the box stay white.
    const std::uint32_t* pixels =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(program.page_image.surface.get()));
    const int stride = cairo_image_surface_get_stride(program.page_image.surface.get()) / 4;
    int dark = 0;
    for (int y = 100; y < 200; ++y)
        dark += (pixels[y * stride + 150] & 0xFF) < 100 ? 1 : 0;
    EXPECT_GT(dark, 0);
    // Pixel (102,102), inside the box's corner, must be pure white in its low 24 bits.
    EXPECT_EQ(pixels[102 * stride + 102] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(CreateCommands, PanelAttributesGoIntoTheNewestRecordOnly)
{
    driver->pick(*g.text.FontCycle, 4);
    driver->move_slider(*g.text.FontSizeSlider, 7);
    driver->pick(*g.text.FontSlantCycle, 1);
    driver->pick(*g.text.TextAlignCycle, 2);
    driver->pick(*g.text.BulletStyleCycle, 4);
    driver->tick(*g.attribute.transformation.AllPagesCheckmark);
    drain();
    command("Magnetl. V.");
    // After the first record is edited by hand and the panel changed, append_object plus
    // take_panel_attributes must write only into the new record.
    ObjectRecord& first = doc.ObjectTable[1];
    first.dash_style = 3;
    first.end_marker = 2;
    driver->move_slider(*g.text.FontSizeSlider, 420);
    driver->untick(*g.attribute.transformation.AllPagesCheckmark);
    drain();
    append_object(doc);
    take_panel_attributes(g, program.doc);
    EXPECT_EQ(text_of(first.font_name), "Times New Roman");
    EXPECT_EQ(first.font_size, 7);
    EXPECT_EQ(first.font_slant, 1);
    EXPECT_EQ(first.text_align, 2);
    EXPECT_EQ(first.bullet_style, 4);
    EXPECT_EQ(first.all_pages, 1);
    EXPECT_EQ(first.dash_style, 3);
    EXPECT_EQ(first.end_marker, 2);
    EXPECT_EQ(newest().font_size, 420);
    EXPECT_EQ(newest().all_pages, 0);
    EXPECT_EQ(newest().dash_style, 0);
}

// The panel shows line width 0 after an imported drawing: an object with nothing but its line
// takes the default line instead, so that it stays in sight once placed and deselected; what
// shows without a line keeps the panel's 0, and the rest of the panel goes in as it stands.
TEST_F(CreateCommands, ANewObjectThatWouldShowNothingTakesTheDefaultLine)
{
    // Font size 30 shows that the rest of the panel still goes in when the line width is replaced.
    driver->move_slider(*g.text.FontSizeSlider, 30);
    drain();
    struct Case {
        gui::PictureButton** button;
        const char* kind;
        int line_width;
    };
    const Case cases[] = {
        {&g.object_palette.LineToolButton, "line", 1},
        {&g.object_palette.CircleToolButton, "circle", 1},
        {&g.object_palette.PolylineToolButton, "polyline", 1},
        {&g.object_palette.TextToolButton, "text (its text shows)", 0},
        {&g.shapes.ShapeHeartButton, "custom shape", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ed.PendingPlacement = false;
        // (each new object shows its own line width on the panel)
        driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 0);
        drain();
        tool(*c.button);
        // Line, circle, polyline and custom shape get width 1 from the panel's 0; text keeps 0.
        EXPECT_EQ(newest().line_width, c.line_width);
        EXPECT_EQ(newest().font_size, 30);
    }
    ed.PendingPlacement = false;
    // The document is renewed and the slider zeroed again before the drag part.
    renew_document(doc);
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 0);
    drain();

    // A rectangle dragged out and deselected: its outline is on the page.
    ed.ZoomFactor = 1.0f;
    // The page is drawn at zoom 1 before the drag; the next test asserts that the drag then gives
    // page coordinates equal to the box points.
    render_page(doc, ed, program.page_image, program.text_work, 1, 0);
    command("Rectangle...");
    driver->drag(*g.main.Canvas, gui::TestDriver::box_point(*g.main.Canvas, 100, 100),
                 gui::TestDriver::box_point(*g.main.Canvas, 200, 150));
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(doc.ObjectTable[1].line_width, 1);
    render_page(doc, ed, program.page_image, program.text_work, 1, 0);
    // ink_near finds the outline on the top and left edges but nothing in the middle, so the
    // rectangle has a line and no fill.
    EXPECT_TRUE(test::ink_near(program.page_image, 150, 100)) << "the top edge";
    EXPECT_TRUE(test::ink_near(program.page_image, 100, 125)) << "the left edge";
    EXPECT_FALSE(test::ink_near(program.page_image, 150, 125)) << "no fill";
}

TEST_F(CreateCommands, RectangleIsDraggedOutAndPolylineClickedOnTheMainWindowsCanvas)
{
    ed.ZoomFactor = 1.0f;
    render_page(doc, ed, program.page_image, program.text_work, 1, 0);
    command("Rectangle...");
    using gui::TestDriver;
    driver->drag(*g.main.Canvas, TestDriver::box_point(*g.main.Canvas, 100, 100),
                 TestDriver::box_point(*g.main.Canvas, 200, 150));
    ASSERT_EQ(doc.ObjectCount, 1);
    const ObjectRecord& r = doc.ObjectTable[1];
    // Dragging from (100,100) to (200,150) gives position 100,100 and extents 100 by 50: the
    // extents are the drag's differences.
    EXPECT_FLOAT_EQ(r.x, 100.0f);
    EXPECT_FLOAT_EQ(r.y, 100.0f);
    EXPECT_FLOAT_EQ(r.extent_x, 100.0f);
    EXPECT_FLOAT_EQ(r.extent_y, 50.0f);
    EXPECT_EQ(doc.SelectedObject, 1);
    EXPECT_FALSE(ed.PendingPlacement);
    EXPECT_EQ(g.main.MainWindow->pointer(), gui::PointerShape::Normal);
    EXPECT_TRUE(g.main.Canvas->bubbles().empty());

    command("Polyline...");
    // Each click appends "xL y_," in click order, replacing the start path "0L 0-,"; after points
    // exist, Create is enabled.
    const int points[5][2] = {{300, 300}, {400, 300}, {450, 380}, {350, 450}, {300, 380}};
    for (const auto& p : points) {
        driver->click(*g.main.Canvas, TestDriver::box_point(*g.main.Canvas, p[0], p[1]));
        run_queued();
    }
    EXPECT_EQ(text_of(newest().path), "300L 300_,400L 300_,450L 380_,350L 450_,300L 380_,");
    EXPECT_EQ(ed.PolylinePointCount, 5);
    EXPECT_FALSE(g.polyline.CreatePolylineButton->disabled());
    EXPECT_TRUE(ed.PendingPlacement);
    // Cleared so the destructor does not start from a waiting polyline.
    ed.PendingPlacement = false;
}

TEST_F(CreateCommands, TheThousandthObjectIsRefusedWithARequester)
{
    // One below MaxObjects, so exactly one more rectangle fits.
    doc.ObjectCount = MaxObjects - 1;
    command("Rectangle...");
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
    ed.PendingPlacement = false;
    for (const char* label : {"Rectangle...", "Polyline...", "Magnetl. V."}) {
        SCOPED_TRACE(label);
        // The OK answer is set before each command, which must show the "Error !" requester and
        // create nothing, even for magnet lines.
        driver->answer_requester("OK", "Error !");
        command(label);
        EXPECT_EQ(doc.ObjectCount, MaxObjects);
        EXPECT_FALSE(ed.PendingPlacement);
    }
    driver->answer_requester("OK", "Error !");
    // The shape buttons are refused at the limit too.
    tool(g.shapes.ShapeHeartButton);
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
}

}  // namespace
}  // namespace tivaro::app_testing
