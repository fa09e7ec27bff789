// The attribute panel: a record shown in the gadgets, quietly; the panel enabled with the
// selection; the colour groups by the colour modes.

#include "app/panel/attribute_panel.h"
#include "app/panel/object_list.h"
#include "canvas/show_page.h"
#include "core/text_field.h"
#include "panel_fixture.h"
#include "tests/support/page_harness.h"

namespace tivaro::app_testing {
namespace {

using test::add_rectangle;
using test::colour;

// Runs on PanelTest, whose doc, gadgets g and program.panel the tests below use.
class AttributePanel : public PanelTest {};

// Builds a gadget colour from three bytes through component_from_byte; ints outside 0..255 are
// wrapped by the cast.
gui::Rgb gui_rgb(int r, int g, int b)
{
    return {gui::component_from_byte(static_cast<std::uint8_t>(r)),
            gui::component_from_byte(static_cast<std::uint8_t>(g)),
            gui::component_from_byte(static_cast<std::uint8_t>(b))};
}

TEST_F(AttributePanel, ShowsTheRecordQuietly)
{
    auto& r = add_rectangle(doc, 10, 20, 30, 40);
    r.text_rgb = colour(1, 2, 3);
    r.text_alpha = 11;
    r.fill_rgb = colour(4, 5, 6);
    r.fill_alpha = 22;
    r.line_rgb = colour(7, 8, 9);
    r.line_alpha = 33;
    r.gradient_rgb2 = colour(10, 11, 12);
    r.stop2_alpha = 44;
    r.fill_kind = 1;
    r.stroke_kind = 4;
    r.font_slant = 2;
    r.font_weight = 1;
    r.text_align = 2;
    r.underline = 1;
    r.corner_radius = 7;
    r.shear_x = 0.35f;
    r.shear_y = -0.35f;
    r.mirror_h = 1;
    r.gradient_angle = 45;
    r.line_width = 3;
    r.font_size = 24;
    r.quote_style = 2;
    r.bullet_style = 1;
    r.text_valign = 2;
    // The literal is split after \xdf, since a following e would be read as part of that hex
    // escape; the two escaped bytes come back in the editor as the ü and ß of Grüße.
    set_text(r.text_content, "Gr\xfc\xdf"
                             "e\nzwei");
    set_text(r.fill_picture, "/tmp/muster.png");
    set_text(r.font_name, "Arial");
    // Text mode 3 is set quietly first, so the check below shows that the showing resets the mode
    // to 1.
    g.attribute.colour.TextColourModeCycle->set_active(3, gui::SetMode::Quiet);
    // The queue is emptied here so the final drain sees only what show_object_properties queued.
    drain();

    show_object_properties(test::index_of(doc, r));
    EXPECT_EQ(g.attribute.colour.TextColourAdjust->rgb(), gui_rgb(1, 2, 3));
    EXPECT_EQ(g.attribute.colour.TextOpacitySlider->value(), 11);
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_rgb(4, 5, 6));
    EXPECT_EQ(g.attribute.colour.FillOpacitySlider->value(), 22);
    EXPECT_EQ(g.attribute.colour.LineColourAdjust->rgb(), gui_rgb(7, 8, 9));
    EXPECT_EQ(g.attribute.colour.LineOpacitySlider->value(), 33);
    EXPECT_EQ(g.attribute.colour.Colour2Adjust->rgb(), gui_rgb(10, 11, 12));
    EXPECT_EQ(g.attribute.colour.Colour2OpacitySlider->value(), 44);
    EXPECT_EQ(g.attribute.colour.TextColourModeCycle->active(), 1)
        << "the Font page shows a single colour for every object";
    // Arial is entry 1 of the font cycle, as in the font cases further down.
    EXPECT_EQ(g.text.FontCycle->active(), 1);
    EXPECT_EQ(g.text.FontSlantCycle->active(), 2);
    EXPECT_EQ(g.text.FontWeightCycle->active(), 1);
    EXPECT_EQ(g.text.TextAlignCycle->active(), 2);
    EXPECT_EQ(g.text.UnderlineCycle->active(), 1);
    EXPECT_EQ(g.text.TextEditorGadget->contents(), "Grüße\nzwei");
    EXPECT_EQ(g.attribute.linestyle.CornerRadiusSlider->value(), 7);
    // Shear 0.35 and -0.35 show as 3 and -3: the slider counts tenths and drops the rest toward
    // zero.
    EXPECT_EQ(g.attribute.matrix.ShearXSlider->value(), 3);
    EXPECT_EQ(g.attribute.matrix.ShearYSlider->value(), -3);
    EXPECT_EQ(g.attribute.matrix.MirrorXSlider->value(), 1);
    EXPECT_EQ(g.attribute.colour.FillKindCycle->active(), 1);
    EXPECT_EQ(g.attribute.colour.LineColourModeCycle->active(), 4);
    EXPECT_EQ(g.attribute.colour.FillPatternString->contents(), "/tmp/muster.png");
    EXPECT_EQ(g.attribute.colour.GradientAngleSlider->value(), 45);
    EXPECT_EQ(g.attribute.linestyle.LineWidthSlider->value(), 3);
    EXPECT_EQ(g.text.FontSizeSlider->value(), 24);
    EXPECT_EQ(g.text.QuoteStyleCycle->active(), 2);
    EXPECT_EQ(g.text.BulletStyleCycle->active(), 1);
    EXPECT_EQ(g.text.TextValignCycle->active(), 2);
    // Shown, not commanded: no return ID comes back to write the gadgets into an object.
    EXPECT_TRUE(drain().empty());
}

// For kinds 2 and 3 the fill adjuster and its opacity slider show gradient_rgb1 and stop1_alpha;
// only kind 1 shows fill_rgb and fill_alpha.
TEST_F(AttributePanel, GradientShowsItsFirstColourWhereTheFillColourGoes)
{
    auto& r = add_rectangle(doc, 10, 20, 30, 40);
    r.fill_rgb = colour(200, 0, 0);
    r.fill_alpha = 100;
    r.gradient_rgb1 = colour(0, 200, 0);
    r.stop1_alpha = 50;
    for (int kind : {2, 3}) {
        r.fill_kind = kind;
        // Index 1 is this rectangle, the first object after the record at index 0.
        show_object_properties(1);
        EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_rgb(0, 200, 0)) << kind;
        EXPECT_EQ(g.attribute.colour.FillOpacitySlider->value(), 50) << kind;
    }
    r.fill_kind = 1;
    // Back on kind 1 the single colour red 200 and its opacity 100 return.
    show_object_properties(1);
    EXPECT_EQ(g.attribute.colour.FillColourAdjust->rgb(), gui_rgb(200, 0, 0));
    EXPECT_EQ(g.attribute.colour.FillOpacitySlider->value(), 100);
}

TEST_F(AttributePanel, ColourGroupsFollowTheModesTheShownObjectHas)
{
    auto& gradient = add_rectangle(doc, 10, 20, 30, 40);
    gradient.fill_kind = 3;
    gradient.stroke_kind = 4;
    auto& plain = add_rectangle(doc, 10, 20, 30, 40);
    plain.fill_kind = 1;
    plain.stroke_kind = 0;
    // Object 1 has fill kind 3 and line kind 4; showing the page with it selected sets the groups
    // from those modes.
    doc.SelectedObject = 1;
    show_object_properties(1);
    show_page(program.page_view(), 1);
    // ColourModeChoice[1] holds the fill mode taken from the shown object.
    EXPECT_EQ(program.panel.ColourModeChoice[1], 3);
    EXPECT_FALSE(g.attribute.colour.FillColour2Group->disabled()) << "the second gradient colour can be edited";
    // Line kind 4 is a pattern: its colour group is disabled and its pattern group enabled.
    EXPECT_TRUE(g.attribute.colour.LineColour1Group->disabled());
    EXPECT_FALSE(g.attribute.colour.LinePatternGroup->disabled());
    EXPECT_FALSE(g.attribute.colour.TextColour1Group->disabled());
    doc.SelectedObject = 2;
    show_object_properties(2);
    show_page(program.page_view(), 2);
    // Fill kind 1 enables the first colour only; line kind 0 disables both the line colour and its
    // pattern.
    EXPECT_FALSE(g.attribute.colour.FillColour1Group->disabled());
    EXPECT_TRUE(g.attribute.colour.FillColour2Group->disabled());
    EXPECT_TRUE(g.attribute.colour.LineColour1Group->disabled());
    EXPECT_TRUE(g.attribute.colour.LinePatternGroup->disabled());
    EXPECT_TRUE(drain().empty());
    EXPECT_EQ(plain.fill_kind, 1);
}

TEST_F(AttributePanel, FontAndRepeatKeepTheirStateForValuesTheyDoNotKnow)
{
    // One rectangle is shown again after each change of font_name and fill_repeat.
    auto& r = add_rectangle(doc, 10, 20, 30, 40);
    struct Case {
        const char* font;
        int repeat;
        int font_entry;
        bool repeat_ticked;
    };
    // Each case starts from the state the case before left.
    const Case cases[] = {
        {"Arial", 1, 1, true},   {"Nimbus Sans", 0, 1, false}, {"Impact", 2, 8, false},
        {"Georgia", 1, 3, true}, {"Courier New", 7, 2, true},  {"", -1, 2, true},
    };
    // Cases build on each other: "Nimbus Sans" keeps entry 1 from Arial and "" keeps 2 from
    // Courier New; repeat 1 ticks and 0 clears, while 2 keeps the cleared box and 7 and -1 keep
    // the ticked one.
    for (const Case& c : cases) {
        set_text(r.font_name, c.font);
        r.fill_repeat = c.repeat;
        show_object_properties(1);
        EXPECT_EQ(g.text.FontCycle->active(), c.font_entry) << c.font;
        EXPECT_EQ(g.attribute.colour.RepeatCheckmark->selected(), c.repeat_ticked) << c.repeat;
    }
}

TEST_F(AttributePanel, IndexZeroChangesNoGadgetButSelectsTheMarkedRows)
{
    auto& a = add_rectangle(doc, 10, 20, 30, 40);
    auto& b = add_rectangle(doc, 50, 20, 30, 40);
    auto& c = add_rectangle(doc, 90, 20, 30, 40);
    show_page(program.page_view(), 0);  // builds the list: title and three rows
    ASSERT_EQ(g.attribute.ObjectList->count(), 4);
    a.marked = 1;
    c.marked = 1;
    c.deleted = 1;
    // a gets line width 9 and the slider a different 2, so any change by the showing would be
    // seen.
    a.line_width = 9;
    g.attribute.linestyle.LineWidthSlider->set_value(2, gui::SetMode::Quiet);
    // Index 0 leaves the slider at its quietly set 2 rather than a's 9, and selects the rows of
    // marked objects: row 1 for a, not row 2 for unmarked b, not row 3 for c, which is deleted.
    show_object_properties(0);
    EXPECT_EQ(g.attribute.linestyle.LineWidthSlider->value(), 2);
    EXPECT_TRUE(g.attribute.ObjectList->is_selected(1));
    EXPECT_FALSE(g.attribute.ObjectList->is_selected(2));
    EXPECT_FALSE(g.attribute.ObjectList->is_selected(3)) << "a deleted object's row is not selected";
    (void)b;
}

TEST_F(AttributePanel, EnabledWithASelectionAndColourGroupsByTheChosenModes)
{
    add_rectangle(doc, 10, 20, 30, 40);
    // With index 0 every listed property gadget is disabled, while the colour mode cycles and the
    // object list view stay enabled.
    enable_property_gadgets(g, program.panel, 0);
    for (gui::Object* o : std::initializer_list<gui::Object*>{
             g.attribute.transformation.ObjectXSlider, g.text.FontSizeSlider, g.attribute.info.ObjectAngleString,
             g.text.TextEditorGadget, g.attribute.transformation.LockedCheckmark,
             g.attribute.transformation.RotatePlus45Button, g.attribute.linestyle.LinestyleGroup,
             g.attribute.colour.FillColour1Group, g.attribute.colour.LinePatternGroup,
             g.attribute.colour.TextColour2Group}) {
        EXPECT_TRUE(o->disabled());
    }
    EXPECT_FALSE(g.attribute.colour.FillKindCycle->disabled()) << "the colour modes are never disabled";
    EXPECT_FALSE(g.attribute.ObjectListview->disabled());

    // Entries 1 to 3 are the fill, line and text modes; 4 enables only the pattern group, 2 both
    // colour groups, 1 the first colour group.
    program.panel.ColourModeChoice = {0, 4, 2, 1};
    enable_property_gadgets(g, program.panel, 1);
    EXPECT_FALSE(g.attribute.transformation.ObjectXSlider->disabled());
    EXPECT_FALSE(g.text.TextEditorGadget->disabled());
    EXPECT_FALSE(g.attribute.linestyle.LinestyleGroup->disabled());
    EXPECT_TRUE(g.attribute.colour.FillColour1Group->disabled());
    EXPECT_TRUE(g.attribute.colour.FillColour2Group->disabled());
    EXPECT_FALSE(g.attribute.colour.FillPatternGroup->disabled());
    EXPECT_FALSE(g.attribute.colour.LineColour1Group->disabled());
    EXPECT_FALSE(g.attribute.colour.LineColour2Group->disabled());
    EXPECT_TRUE(g.attribute.colour.LinePatternGroup->disabled());
    EXPECT_FALSE(g.attribute.colour.TextColour1Group->disabled());
    EXPECT_TRUE(g.attribute.colour.TextColour2Group->disabled());
    EXPECT_TRUE(g.attribute.colour.TextPatternGroup->disabled());

    // A mode outside 0..4 leaves the groups as they were.
    enable_fill_gadgets(1, 7, g.attribute.colour.FillColour1Group, g.attribute.colour.FillColour2Group,
                        g.attribute.colour.FillPatternGroup);
    // Mode 7 leaves the fill groups as mode 4 set them.
    EXPECT_TRUE(g.attribute.colour.FillColour1Group->disabled());
    EXPECT_FALSE(g.attribute.colour.FillPatternGroup->disabled());
    EXPECT_TRUE(drain().empty());
}

TEST_F(AttributePanel, RenderEnablesThePanelEvenWithTheWindowClosed)
{
    g.attribute.AttributeWindowOpen = 0;
    g.attribute.AttributeWindow->close();
    add_rectangle(doc, 10, 20, 30, 40);
    // The page is shown first with nothing selected, then with object 1; the gadgets follow each
    // selection though the window is closed.
    show_page(program.page_view(), 1);
    doc.SelectedObject = 1;
    show_page(program.page_view(), 1);
    EXPECT_FALSE(g.attribute.transformation.ObjectXSlider->disabled());
    doc.SelectedObject = 0;
    show_page(program.page_view(), 0);
    EXPECT_TRUE(g.attribute.transformation.ObjectXSlider->disabled());
    EXPECT_EQ(g.attribute.ObjectList->count(), 0) << "the list is left alone while the window is closed";
}

TEST_F(AttributePanel, ReadsTheColourOfAnAdjuster)
{
    g.attribute.colour.LineColourAdjust->set_rgb(gui_rgb(1, 128, 255), gui::SetMode::Quiet);
    read_colour_gadget(program.panel, *g.attribute.colour.LineColourAdjust);
    // Each byte is spread over a 32-bit component by repeating it in all four bytes: 1 gives
    // 0x01010101, 128 gives 0x80808080 and 255 all ones.
    EXPECT_EQ(program.panel.AdjustRed, 0x01010101u);
    EXPECT_EQ(program.panel.AdjustGreen, 0x80808080u);
    EXPECT_EQ(program.panel.AdjustBlue, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tivaro::app_testing
