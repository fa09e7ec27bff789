// The attribute panel's commands: what a change of a gadget does to the selected object.

#include "app/panel/attribute_panel.h"
#include "app/panel/colour_modes.h"
#include "app/windows/gadgets.h"
#include "core/type_words.h"
#include "edit_fixture.h"

namespace tivaro::app_testing {
namespace {

using gui::component_from_byte;

// Builds a gadget colour from three bytes through component_from_byte; the uint8_t cast wraps any
// int outside 0..255, so callers pass byte values.
gui::Rgb gui_colour(int r, int g, int b)
{
    return {component_from_byte(static_cast<std::uint8_t>(r)), component_from_byte(static_cast<std::uint8_t>(g)),
            component_from_byte(static_cast<std::uint8_t>(b))};
}

// Copies the components gui_colour yields into a record Rgb, so a record field can be compared
// with exactly what a picked gadget colour carries.
Rgb record_colour(int r, int g, int b)
{
    const gui::Rgb c = gui_colour(r, g, b);
    return {c.red, c.green, c.blue};
}

class AttributeCommands : public EditTest {};

// A gradient and the single colour share the FillColourAdjust gadget; the fill mode chosen decides
// whether a picked colour lands in gradient_rgb1 or fill_rgb.
TEST_F(AttributeCommands, AColourLandsInTheFieldThatThePagesModeEdits)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    rect.fill_rgb = record_colour(1, 2, 3);
    select(rect);

    // Entry 2 of the fill kind cycle is recorded both as the page's mode in ColourModeChoice[1]
    // and in the record's fill_kind.
    driver->pick(*g.attribute.colour.FillKindCycle, 2);
    run_queued();
    EXPECT_EQ(program.panel.ColourModeChoice[1], 2);
    EXPECT_EQ(rect.fill_kind, 2);
    driver->pick_colour(*g.attribute.colour.FillColourAdjust, gui_colour(200, 10, 20));
    run_queued();
    EXPECT_EQ(rect.fill_kind, 2);
    EXPECT_EQ(rect.gradient_rgb1, record_colour(200, 10, 20));
    EXPECT_EQ(rect.fill_rgb, record_colour(1, 2, 3)) << "a gradient colour leaves the single colour alone";
    driver->pick_colour(*g.attribute.colour.Colour2Adjust, gui_colour(0, 0, 255));
    run_queued();
    EXPECT_EQ(rect.gradient_rgb2, record_colour(0, 0, 255));

    // Back on kind 1 the same adjuster writes fill_rgb, and the opacity slider writes fill_alpha
    // as the slider's 100.
    driver->pick(*g.attribute.colour.FillKindCycle, 1);
    run_queued();  // the gadgets now show the single colour; the user picks another
    driver->pick_colour(*g.attribute.colour.FillColourAdjust, gui_colour(0, 128, 0));
    driver->move_slider(*g.attribute.colour.FillOpacitySlider, 100);
    run_queued();
    EXPECT_EQ(rect.fill_kind, 1);
    EXPECT_EQ(rect.fill_rgb, record_colour(0, 128, 0));
    EXPECT_EQ(rect.fill_alpha, 100);
    EXPECT_TRUE(g.attribute.colour.FillColour2Group->disabled()) << "a single colour has no second colour";
}

// Switching fill modes reshows the gadgets from the fields the new mode draws with, without
// writing those gadget values back into the record.
TEST_F(AttributeCommands, AfterAChangeOfFillModeTheGadgetsShowTheColoursTheObjectIsDrawnWith)
{
    // A white star whose gradient colours, never shown yet, are dark grey and white.
    ObjectRecord& star = test::add_object(doc, type_words::CustomShape);
    star.x = 100;
    star.y = 100;
    star.width = 200;
    star.height = 200;
    star.fill_kind = 1;
    star.fill_rgb = record_colour(255, 255, 255);
    star.fill_alpha = 255;
    star.gradient_rgb1 = record_colour(60, 60, 60);
    star.stop1_alpha = 200;
    star.gradient_rgb2 = record_colour(255, 255, 255);
    star.stop2_alpha = 255;
    select(star);
    show_object_properties(doc.SelectedObject);
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_colour(255, 255, 255));

    driver->pick(*g.attribute.colour.FillKindCycle, 2);  // "Colorgradient / linear"
    run_queued();
    ASSERT_EQ(star.fill_kind, 2);
    // The gradient's first stop takes the place of the single colour in the fill adjuster and its
    // opacity slider: grey 60 at 200, not white at 255.
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_colour(60, 60, 60));
    EXPECT_EQ(g.attribute.colour.FillOpacitySlider->value(), 200);
    EXPECT_EQ(g.attribute.colour.Colour2Adjust->rgb(), gui_colour(255, 255, 255));
    EXPECT_EQ(g.attribute.colour.Colour2OpacitySlider->value(), 255);
    // The page agrees: the gradient runs from the first colour's side, dark, to white.
    const int left = test::page_pixel(program.page_image, 130, 200).r;
    const int right = test::page_pixel(program.page_image, 270, 200).r;
    // 130 and 270 lie 30 in from each side of the star, which spans x 100 to 300, on its middle
    // row 200; red lower on the left and under 200 means the dark stop is on the left and the
    // white single fill is not what is drawn.
    EXPECT_LT(left, right);
    EXPECT_LT(left, 200);

    driver->pick(*g.attribute.colour.FillKindCycle, 3);  // radial: the same two colours
    run_queued();
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_colour(60, 60, 60));

    driver->pick(*g.attribute.colour.FillKindCycle, 1);  // back to the single colour
    run_queued();
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_colour(255, 255, 255));
    EXPECT_EQ(g.attribute.colour.FillOpacitySlider->value(), 255);
    // The showing was quiet: no gadget wrote its colour back into the star.
    EXPECT_EQ(star.gradient_rgb1, record_colour(60, 60, 60));
    EXPECT_EQ(star.stop1_alpha, 200);
    EXPECT_TRUE(drain().empty());
}

TEST_F(AttributeCommands, LineAndFontModesDecideWhatIsStored)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    rect.line_alpha = 255;

    driver->pick(*g.attribute.colour.LineColourModeCycle, 4);
    run_queued();
    EXPECT_EQ(rect.stroke_kind, 4);
    // stroke_kind is reset to 1 by hand so the next check shows the slider writing back mode 4
    // from the panel rather than keeping the record's value.
    rect.stroke_kind = 1;
    // The opacity sits in the group a pattern disables; the panel may show it enabled.
    g.attribute.colour.LineColour1Group->set_disabled(false);
    driver->move_slider(*g.attribute.colour.LineOpacitySlider, 50);
    run_queued();
    EXPECT_EQ(rect.stroke_kind, 4) << "the opacity sets the kind of the recorded mode";
    // line_alpha stays 255: under mode 4 the slider's 50 changes the kind alone.
    EXPECT_EQ(rect.line_alpha, 255);

    driver->pick(*g.attribute.colour.LineColourModeCycle, 0);
    // The reset comes before and again after run_queued, so whatever the queued mode 0 command
    // wrote is undone before the slider moves; a kind of 1 afterwards shows the slider stored
    // nothing.
    rect.stroke_kind = 1;
    run_queued();
    rect.stroke_kind = 1;
    g.attribute.colour.LineColour1Group->set_disabled(false);
    driver->move_slider(*g.attribute.colour.LineOpacitySlider, 60);
    run_queued();
    EXPECT_EQ(rect.stroke_kind, 1) << "with no colour the opacity stores nothing";

    driver->pick(*g.attribute.colour.LineColourModeCycle, 3);
    run_queued();
    // line_rgb is taken after mode 3 is applied, so only the second adjuster's effect is compared.
    const Rgb line_before = rect.line_rgb;
    driver->pick_colour(*g.attribute.colour.LineColour2Adjust, gui_colour(1, 1, 1));
    run_queued();
    EXPECT_EQ(rect.stroke_kind, 3);
    EXPECT_EQ(rect.line_rgb, line_before);

    const Rgb text_before = rect.text_rgb;
    // Both text picks are queued before run_queued runs; under text mode 2 the picked red is not
    // stored, under mode 1 the green is.
    driver->pick(*g.attribute.colour.TextColourModeCycle, 2);
    driver->pick_colour(*g.attribute.colour.TextColourAdjust, gui_colour(250, 0, 0));
    run_queued();
    EXPECT_EQ(rect.text_rgb, text_before);
    driver->pick(*g.attribute.colour.TextColourModeCycle, 1);
    driver->pick_colour(*g.attribute.colour.TextColourAdjust, gui_colour(0, 250, 0));
    run_queued();
    EXPECT_EQ(rect.text_rgb, record_colour(0, 250, 0));
}

TEST_F(AttributeCommands, WithNothingSelectedNoRecordIsWritten)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    // SelectedObject 0 selects nothing; ObjectTable[0] is copied so its fill and stroke kinds can
    // be compared after the picks run.
    doc.SelectedObject = 0;
    const ObjectRecord document = doc.ObjectTable[0];
    driver->pick(*g.attribute.colour.FillKindCycle, 3);
    driver->pick(*g.attribute.colour.LineColourModeCycle, 2);
    run_queued();
    EXPECT_EQ(program.panel.ColourModeChoice[1], 3) << "the mode is still recorded";
    EXPECT_EQ(doc.ObjectTable[0].fill_kind, document.fill_kind);
    EXPECT_EQ(doc.ObjectTable[0].stroke_kind, document.stroke_kind);
    // The rectangle keeps its fill_kind 0 although mode 3 was picked.
    EXPECT_EQ(rect.fill_kind, 0);
    // Colour groups follow the mode: a radial gradient uses both colours and no pattern.
    EXPECT_FALSE(g.attribute.colour.FillColour1Group->disabled());
    EXPECT_FALSE(g.attribute.colour.FillColour2Group->disabled());
    EXPECT_TRUE(g.attribute.colour.FillPatternGroup->disabled());
}

TEST_F(AttributeCommands, TypedPositionsAreInTheDocumentUnitWithEitherSeparator)
{
    // The unit is set on ObjectTable[0], the record typed positions are read against.
    set_text(doc.ObjectTable[0].unit, "cm");
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    struct Case {
        const char* typed;
        float x;
    };
    // 2.5 cm = 70.87 points, cut to whole points; a typed unit is not read: 10pt is 10 cm.
    const Case cases[] = {{"2.5", 70.0f}, {"2,5", 70.0f}, {"10pt", 283.0f}, {"abc", 283.0f}};
    // Cases run in order on one rectangle: "10pt" reads as 10 cm, 283.46 cut to 283, and "abc"
    // reads as nothing, so x keeps that 283.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        driver->enter(*g.attribute.info.ObjectXString, c.typed);
        run_queued();
        EXPECT_EQ(rect.x, c.x);
        EXPECT_EQ(g.attribute.transformation.ObjectXSlider->value(), static_cast<int>(c.x));
    }
    EXPECT_EQ(rect.y, 10.0f);
}

TEST_F(AttributeCommands, TypedAnglesBeyondAnyFloatAreTakenAsTheFarEnd)
{
    // An angle has no slider range of its own: a number beyond what a float holds reaches the
    // record as the far end of typed numbers, not as an undefined conversion.
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 50, 50);
    select(rect);
    driver->enter(*g.attribute.info.ObjectAngleString, "-1e300");
    run_queued();
    // -1e300 is beyond any float and becomes -1e6; 1e30 fits a float but is still held at 1e6, the
    // far end on both sides.
    EXPECT_EQ(rect.angle, -1.0e6f);
    driver->enter(*g.attribute.info.ObjectAngleString, "1e30");
    run_queued();
    EXPECT_EQ(rect.angle, 1.0e6f);
}

TEST_F(AttributeCommands, AMagnetLineTakesTheTypedPositionAsTheOneItShows)
{
    ObjectRecord& magnet = test::add_object(doc, type_words::MagnetV);
    magnet.x = 100.0f;
    select(magnet);
    // The panel shows a vertical magnet line at x + 5, its guide line; typing it again keeps it.
    driver->enter(*g.attribute.info.ObjectXString, "105");
    run_queued();
    // Typing the shown 105 stores x 100: the 5 the panel adds to show the guide line is taken off
    // again.
    EXPECT_EQ(magnet.x, 100.0f);
}

TEST_F(AttributeCommands, TypedSizesFollowTheKind)
{
    ObjectRecord& rect = test::add_rectangle(doc, 10, 10, 40, 40);
    rect.scale = 2.0f;
    select(rect);
    driver->enter(*g.attribute.info.ObjectWidthString, "100");
    run_queued();
    // At scale 2 a typed width of 100 gives extent_x 50: the typed value is the drawn size, extent
    // times scale.
    EXPECT_FLOAT_EQ(rect.extent_x, 50.0f);

    ObjectRecord& poly = test::add_object(doc, type_words::Polyline);
    poly.width = 30.0f;
    poly.scale = 1.0f;
    select(poly);
    driver->enter(*g.attribute.info.ObjectWidthString, "999");
    run_queued();
    // A polyline's width is not set by typing; the string goes back to its stored 30, shown with
    // two decimals and the pt unit.
    EXPECT_FLOAT_EQ(poly.width, 30.0f);
    EXPECT_EQ(g.attribute.info.ObjectWidthString->contents(), "30.00pt");

    ObjectRecord& circle = test::add_circle(doc, 10, 10, 20);
    select(circle);
    driver->enter(*g.attribute.info.CornerRadiusString, "12");
    run_queued();
    EXPECT_EQ(circle.corner_radius, 12) << "a typed corner radius is stored for every kind";
    driver->move_slider(*g.attribute.linestyle.CornerRadiusSlider, 30);
    run_queued();
    EXPECT_EQ(circle.corner_radius, 12) << "the slider is for rectangles only";
}

TEST_F(AttributeCommands, SlidersRespectTheKinds)
{
    ObjectRecord& picture = test::add_object(doc, type_words::Picture);
    ObjectRecord& anchor = add_cell(3, true, 0, 0);
    ObjectRecord& cell = add_cell(3, false, 40, 0);
    ObjectRecord& other = add_cell(4, true, 7, 7);
    ObjectRecord& svg = test::add_object(doc, type_words::Svg);

    select(picture);
    // The scale slider counts hundredths, 150 giving 1.5; the shear slider counts tenths, -8
    // giving -0.8.
    driver->move_slider(*g.attribute.transformation.ScaleSlider, 150);
    driver->move_slider(*g.attribute.matrix.ShearXSlider, -8);
    run_queued();
    EXPECT_FLOAT_EQ(picture.scale, 1.5f);
    EXPECT_FLOAT_EQ(picture.shear_x, -0.8f);

    select(cell);
    driver->move_slider(*g.attribute.transformation.ScaleSlider, 300);
    driver->move_slider(*g.attribute.transformation.AngleSlider, 90);
    run_queued();
    EXPECT_FLOAT_EQ(cell.scale, 1.0f);
    EXPECT_FLOAT_EQ(cell.angle, 0.0f);
    // A cell places its whole group, each keeping its offset from the anchor.
    driver->move_slider(*g.attribute.transformation.ObjectXSlider, 100);
    run_queued();
    // x 100 on the cell moves the anchor from 0 to 100 and the cell from 40 to 140, keeping its
    // offset of 40; other, added with 4 where these have 3, stays at 7.
    EXPECT_FLOAT_EQ(anchor.x, 100.0f);
    EXPECT_FLOAT_EQ(cell.x, 140.0f);
    EXPECT_FLOAT_EQ(other.x, 7.0f);

    select(svg);
    svg.line_width = 1;
    driver->move_slider(*g.attribute.linestyle.LineWidthSlider, 20);
    run_queued();
    EXPECT_EQ(svg.line_width, 1);
}

TEST_F(AttributeCommands, LineStyleButtonsWriteTheirPlaceInTheRow)
{
    ObjectRecord& line = test::add_line(doc, 10, 10, 100, 0);
    select(line);
    // Each button writes its position in its own row: the fourth dash style, the start marker's
    // arrow at 3 and the end marker's dimension arrow at 5.
    driver->press(*g.attribute.linestyle.DashStyle4Button);
    driver->press(*g.attribute.linestyle.StartMarkerArrowButton);
    driver->press(*g.attribute.linestyle.EndMarkerDimensionArrowButton);
    run_queued();
    EXPECT_EQ(line.dash_style, 4);
    EXPECT_EQ(line.start_marker, 3);
    EXPECT_EQ(line.end_marker, 5);
}

TEST_F(AttributeCommands, AttributeAndLinestyleOpenTheirPages)
{
    // The window is closed directly and its flag cleared by hand, so the menu item starts from a
    // closed panel.
    g.attribute.AttributeWindow->close();
    g.attribute.AttributeWindowOpen = 0;
    // The Attribute... menu item opens the window on page 0 and sets AttributeWindowOpen.
    driver->choose_menu(*g.main.MainWindow, "Attribute...");
    run_queued();
    EXPECT_TRUE(g.attribute.AttributeWindow->is_open());
    EXPECT_EQ(g.attribute.AttributeRegister->active_page(), 0);
    EXPECT_EQ(g.attribute.AttributeWindowOpen, 1);

    // A close through the driver clears AttributeWindowOpen itself, unlike the direct close above.
    driver->close(*g.attribute.AttributeWindow);
    run_queued();
    EXPECT_FALSE(g.attribute.AttributeWindow->is_open());
    EXPECT_EQ(g.attribute.AttributeWindowOpen, 0);
    driver->choose_menu(*g.main.MainWindow, "Linestyle...");
    run_queued();
    EXPECT_EQ(g.attribute.AttributeRegister->active_page(), 2);
    EXPECT_EQ(g.attribute.AttributeWindowOpen, 1);
}

}  // namespace
}  // namespace tivaro::app_testing
