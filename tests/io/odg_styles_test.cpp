/*
 * Checks how the styles of an ODG document become fields of an ObjectRecord: graphic styles give
 * line and fill, paragraph and text styles give font, colour and alignment, and named gradients
 * and transparency gradients from the styles member give gradient fills. Parent chains and the
 * default style supply what a style leaves out. Each test builds style XML with graphic_style or
 * text_style, imports it through import_shapes for content alone or import_members with a styles
 * member, and reads object(1). Table tests call TearDown and SetUp between cases so each import
 * starts from a fresh fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text_field.h"
#include "core/value_ranges.h"
#include "io/odg_state.h"
#include "odg_test_support.h"

namespace tivaro::test {
namespace {

using OdgStyles = OdgTest;

// Pastes the attribute text unescaped into a graphic-family style of the given name, so callers
// quote their own values; an empty string gives a style that states nothing.
std::string graphic_style(const std::string& name, const std::string& properties)
{
    return "<style:style style:name=\"" + name +
           "\" style:family=\"graphic\">"
           "<style:graphic-properties " +
           properties + "/></style:style>";
}

// Always named P1 and of the paragraph family, the name StyledRect gives as its text style; its
// paragraph properties stay empty.
std::string text_style(const std::string& properties)
{
    return "<style:style style:name=\"P1\" style:family=\"paragraph\">"
           "<style:paragraph-properties/><style:text-properties " +
           properties + "/></style:style>";
}

// A 2cm by 1cm rectangle naming gr1 for its graphics and P1 for its text; the empty paragraph
// gives the text style something to apply to.
constexpr const char* StyledRect =
    "<draw:rect draw:style-name=\"gr1\" draw:text-style-name=\"P1\" svg:x=\"1cm\" svg:y=\"1cm\" "
    "svg:width=\"2cm\" svg:height=\"1cm\"><text:p/></draw:rect>";

// Padding is not a property the import turns into a field, so each field shows its default: a
// one-point black line, a solid fill, full opacity, no dash and no markers. The default fill
// colour repeats each byte through its channel, unlike parsed colours, which fill only the top
// byte.
TEST_F(OdgStyles, AStyleThatStatesNothingKnownGivesTheDefaults)
{
    import_shapes(graphic_style("gr1", "fo:padding-top=\"0.1cm\""), StyledRect);
    const ObjectRecord& r = object(1);
    EXPECT_EQ(r.line_width, 1);
    EXPECT_EQ(r.line_rgb, (Rgb{0, 0, 0}));
    EXPECT_EQ(r.fill_kind, 1);
    EXPECT_EQ(r.fill_rgb, (Rgb{0x90909090u, 0xC0C0C0C0u, 0xE9E9E9E9u}));
    EXPECT_EQ(r.fill_alpha, 255);
    EXPECT_EQ(r.line_alpha, 255);
    EXPECT_EQ(r.dash_style, 0);
    EXPECT_EQ(r.start_marker, 0);
    EXPECT_EQ(r.end_marker, 0);
}

// Twelve styles exist but only gr1 is named, so the orange line and solid fill show the lookup
// goes by name; any other style would bring green and no fill.
TEST_F(OdgStyles, AnObjectTakesOnlyTheStyleItNames)
{
    std::string styles;
    for (int k = 1; k <= 12; ++k) {
        styles += graphic_style("gr" + std::to_string(k), k == 1 ? "svg:stroke-color=\"#ff8000\""
                                                                 : "svg:stroke-color=\"#00ff00\" draw:fill=\"none\"");
    }
    import_shapes(styles, StyledRect);
    EXPECT_EQ(object(1).line_rgb, (Rgb{0xFF000000u, 0x80000000u, 0}));
    EXPECT_EQ(object(1).fill_kind, 1);
}

// Each case names the field it checks through a member pointer. Widths are converted to points and
// truncated: 0.1cm is 2.83, as is 1mm, giving 2, and 0.05in is 3.6, giving 3; 0.035cm is 0.99 and
// still gives 1. Opacity 50% gives 127, as 255 × 0.5 truncated.
TEST_F(OdgStyles, GraphicKeys)
{
    const struct {
        const char* properties;
        int ObjectRecord::*field;
        int value;
    } cases[] = {
        {"svg:stroke-width=\"0.1cm\"", &ObjectRecord::line_width, 2},
        {"svg:stroke-width=\"1mm\"", &ObjectRecord::line_width, 2},
        {"svg:stroke-width=\"0.05in\"", &ObjectRecord::line_width, 3},
        // ODF's hairline, width 0, and the lines thinner than a point are drawn one point wide
        {"svg:stroke-width=\"0cm\"", &ObjectRecord::line_width, 1},
        {"draw:stroke=\"solid\" svg:stroke-width=\"0cm\"", &ObjectRecord::line_width, 1},
        {"svg:stroke-width=\"0.035cm\"", &ObjectRecord::line_width, 1},
        // no line, wherever the width stands
        {"draw:stroke=\"none\" svg:stroke-width=\"0.1cm\"", &ObjectRecord::line_width, 0},
        {"svg:stroke-width=\"0.1cm\" draw:stroke=\"none\"", &ObjectRecord::line_width, 0},
        {"draw:fill=\"none\"", &ObjectRecord::fill_kind, 0},
        {"draw:fill=\"solid\"", &ObjectRecord::fill_kind, 1},
        // a bitmap the document does not hold leaves the colour
        {"draw:fill=\"bitmap\"", &ObjectRecord::fill_kind, 1},
        // a hatch's lines are records of their own, over its colour only where it keeps one
        {"draw:fill=\"hatch\"", &ObjectRecord::fill_kind, 0},
        {"draw:fill=\"hatch\" draw:fill-hatch-solid=\"true\"", &ObjectRecord::fill_kind, 1},
        {"draw:fill=\"gradient\"", &ObjectRecord::fill_kind, 2},
        {"draw:stroke-dash=\"Fine_20_Dashed_20__28_var_29_\"", &ObjectRecord::dash_style, 3},
        {"draw:stroke-dash=\"Ultrafine_20_Dotted_20__28_var_29_\"", &ObjectRecord::dash_style, 1},
        {"draw:stroke-dash=\"Line_20_Style_20_9\"", &ObjectRecord::dash_style, 6},
        {"draw:marker-start=\"Square_20_45\"", &ObjectRecord::start_marker, 2},
        {"draw:marker-end=\"Arrow\"", &ObjectRecord::end_marker, 3},
        {"draw:marker-end=\"Dimension_20_Lines\"", &ObjectRecord::end_marker, 4},
        {"draw:marker-start=\"Circle\"", &ObjectRecord::start_marker, 1},
        {"svg:stroke-opacity=\"100%\"", &ObjectRecord::line_alpha, 255},
        {"draw:opacity=\"50%\"", &ObjectRecord::fill_alpha, 127},
        {"draw:opacity=\"0%\"", &ObjectRecord::fill_alpha, 0},
        {"draw:textarea-vertical-align=\"middle\"", &ObjectRecord::text_valign, 1},
    };
    for (const auto& c : cases) {
        // Resets the fixture so the previous case's import leaves no object or table behind.
        TearDown();
        SetUp();
        import_shapes(graphic_style("gr1", c.properties), StyledRect);
        EXPECT_EQ(object(1).*c.field, c.value) << c.properties;
    }
}

// Every number of a style is brought into its field's range before it becomes a whole number.
TEST_F(OdgStyles, HugeNumbersStopAtTheirFieldsRange)
{
    // -1e10cm ends at 1, the same minimum a hairline gets, and 1e10cm at 1000000; percentages
    // clamp to 0 and 255.
    const struct {
        const char* properties;
        int ObjectRecord::*field;
        int value;
    } cases[] = {
        {"svg:stroke-width=\"1e10cm\"", &ObjectRecord::line_width, 1000000},
        {"svg:stroke-width=\"-1e10cm\"", &ObjectRecord::line_width, 1},
        {"draw:opacity=\"1e10%\"", &ObjectRecord::fill_alpha, 255},
        {"draw:opacity=\"-1e10%\"", &ObjectRecord::fill_alpha, 0},
        {"svg:stroke-opacity=\"3e38%\"", &ObjectRecord::line_alpha, 255},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_shapes(graphic_style("gr1", c.properties), StyledRect);
        EXPECT_EQ(object(1).*c.field, c.value) << c.properties;
    }

    TearDown();
    SetUp();
    // A size of 1e10pt must stop at MaxFontSize rather than overflow the int.
    import_shapes(graphic_style("gr1", "") + text_style("fo:font-size=\"1e10pt\""), StyledRect);
    EXPECT_EQ(object(1).font_size, MaxFontSize);

    TearDown();
    SetUp();
    // Intensities clamp to 0 and 255 like opacities, and the 1e30deg angle, reduced to within one
    // turn, must still fit the record's range.
    import_members(odg_content(graphic_style("gr1", "draw:fill=\"gradient\" "
                                                    "draw:fill-gradient-name=\"Big\""),
                               StyledRect),
                   odg_styles("<draw:gradient draw:name=\"Big\" draw:style=\"linear\" "
                              "draw:start-intensity=\"1e10%\" draw:end-intensity=\"-1e10%\" "
                              "draw:angle=\"1e30deg\"/>"));
    EXPECT_EQ(object(1).stop1_alpha, 255);
    EXPECT_EQ(object(1).stop2_alpha, 0);
    // The angle is stored in degrees less 90, so tenths within one turn, -3600 to 3600, give -450
    // to 270.
    EXPECT_GE(object(1).gradient_angle, -450);
    EXPECT_LE(object(1).gradient_angle, 270);
}

TEST_F(OdgStyles, Colours)
{
    // Both colours land in the top byte of each channel, as parse_odg_colour gives them.
    import_shapes(graphic_style("gr1", "svg:stroke-color=\"#ff8000\" draw:fill-color=\"#102030\""), StyledRect);
    EXPECT_EQ(object(1).line_rgb, (Rgb{0xFF000000u, 0x80000000u, 0}));
    EXPECT_EQ(object(1).fill_rgb, (Rgb{0x10000000u, 0x20000000u, 0x30000000u}));
}

// gradient_angle is the angle in degrees minus 90, truncated toward zero: 300 tenths is 30
// degrees, giving -60, -1.5deg gives -91.5 and then -91, and a gradient without an angle gives
// -90. Intensities become stop alphas, 75% giving 191 as 255 × 0.75 truncated. A radial gradient
// swaps its colours but not its stops, and a colour the gradient does not state stays black.
TEST_F(OdgStyles, GradientsFromTheStylesMember)
{
    const std::string styles =
        odg_styles("<draw:gradient draw:name=\"Lin\" draw:style=\"linear\" draw:start-color=\"#ff0000\" "
                   "draw:end-color=\"#0000ff\" draw:start-intensity=\"100%\" draw:end-intensity=\"50%\" "
                   "draw:angle=\"300\"/>"
                   "<draw:gradient draw:name=\"Rad\" draw:style=\"radial\" draw:start-color=\"#ff0000\" "
                   "draw:end-color=\"#0000ff\" draw:start-intensity=\"75%\" draw:end-intensity=\"100%\"/>"
                   "<draw:gradient draw:name=\"Ax\" draw:start-color=\"#ff0000\" draw:style=\"axial\" "
                   "draw:angle=\"-1.5deg\"/>"
                   "<draw:gradient draw:name=\"Deg\" draw:style=\"linear\" draw:angle=\"30deg\"/>"
                   "<draw:gradient draw:name=\"Ell\" draw:style=\"ellipsoid\" draw:start-color=\"#ff0000\" "
                   "draw:end-color=\"#0000ff\"/>");
    const struct {
        const char* gradient;
        int fill_kind;
        Rgb rgb1;
        Rgb rgb2;
        int stop1;
        int stop2;
        int angle;
    } cases[] = {
        {"Lin", 2, {0xFF000000u, 0, 0}, {0, 0, 0xFF000000u}, 255, 127, -60},
        // a radial gradient swaps its colours
        {"Rad", 3, {0, 0, 0xFF000000u}, {0xFF000000u, 0, 0}, 191, 255, -90},
        {"Ax", 2, {0xFF000000u, 0, 0}, {0, 0, 0}, 255, 255, -91},
        {"Deg", 2, {0, 0, 0}, {0, 0, 0}, 255, 255, -60},
        // drawn as the nearest kind the records hold: radial, its end colour in the middle
        {"Ell", 3, {0, 0, 0xFF000000u}, {0xFF000000u, 0, 0}, 255, 255, -90},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const std::string style =
            graphic_style("gr1", std::string("draw:fill=\"gradient\" draw:fill-gradient-name=\"") + c.gradient + "\"");
        import_members(odg_content(style, StyledRect), styles);
        // All five gradients of the styles member are read into the table, whichever one the style
        // names.
        ASSERT_EQ(odg.GradientTable.size(), 5u);
        const ObjectRecord& r = object(1);
        EXPECT_EQ(r.fill_kind, c.fill_kind) << c.gradient;
        EXPECT_EQ(r.gradient_rgb1, c.rgb1) << c.gradient;
        EXPECT_EQ(r.gradient_rgb2, c.rgb2) << c.gradient;
        EXPECT_EQ(r.stop1_alpha, c.stop1) << c.gradient;
        EXPECT_EQ(r.stop2_alpha, c.stop2) << c.gradient;
        EXPECT_EQ(r.gradient_angle, c.angle) << c.gradient;
    }
}

// With an empty styles member the fill kind still follows draw:fill, while the gradient colours
// and angle keep their zero values.
TEST_F(OdgStyles, AnUnknownGradientLeavesTheFillFromTheStyle)
{
    import_members(odg_content(graphic_style("gr1", "draw:fill=\"gradient\" "
                                                    "draw:fill-gradient-name=\"Nowhere\""),
                               StyledRect),
                   odg_styles(""));
    EXPECT_EQ(object(1).fill_kind, 2);
    EXPECT_EQ(object(1).gradient_rgb1, (Rgb{0, 0, 0}));
    EXPECT_EQ(object(1).gradient_angle, 0);
}

// Font sizes are converted to points and rounded: 0.5cm is 14.17, giving 14, and 120% of the
// inherited 18 is 21.6, giving 22. A solid underline without a type counts as single, 1, and
// double gives 2.
TEST_F(OdgStyles, TextKeys)
{
    const struct {
        const char* properties;
        int ObjectRecord::*field;
        int value;
    } cases[] = {
        // sizes between whole points to the nearest, as LibreOffice sets them
        {"fo:font-size=\"10.4pt\"", &ObjectRecord::font_size, 10},
        {"fo:font-size=\"9.9pt\"", &ObjectRecord::font_size, 10},
        {"fo:font-size=\"0.5cm\"", &ObjectRecord::font_size, 14},
        // a relative size scales the size it inherits (18 points without a style of its own)
        {"fo:font-size=\"120%\"", &ObjectRecord::font_size, 22},
        {"fo:font-size=\"large\"", &ObjectRecord::font_size, 18},
        {"fo:font-weight=\"bold\"", &ObjectRecord::font_weight, 1},
        {"fo:font-weight=\"normal\"", &ObjectRecord::font_weight, 0},
        {"fo:font-style=\"italic\"", &ObjectRecord::font_slant, 1},
        {"style:text-underline-style=\"solid\"", &ObjectRecord::underline, 1},
        {"style:text-underline-style=\"solid\" style:text-underline-type=\"single\"", &ObjectRecord::underline, 1},
        {"style:text-underline-style=\"solid\" style:text-underline-type=\"double\"", &ObjectRecord::underline, 2},
        {"style:text-underline-style=\"none\"", &ObjectRecord::underline, 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // gr1 states nothing, so only the text style's properties change the record.
        import_shapes(graphic_style("gr1", "") + text_style(c.properties), StyledRect);
        EXPECT_EQ(object(1).*c.field, c.value) << c.properties;
    }
}

// justify has no value of its own and reads as start, 0. The text colour is checked alongside to
// show both property blocks of one paragraph style are read.
TEST_F(OdgStyles, AlignmentTakesTheParagraphProperties)
{
    const struct {
        const char* align;
        int value;
    } cases[] = {{"start", 0}, {"end", 1}, {"center", 2}, {"justify", 0}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const std::string style = std::string("<style:style style:name=\"P1\" style:family=\"paragraph\">"
                                              "<style:paragraph-properties fo:text-align=\"") +
                                  c.align + "\"/><style:text-properties fo:color=\"#0000ff\"/></style:style>";
        import_shapes(style, StyledRect);
        EXPECT_EQ(object(1).text_align, c.value) << c.align;
        EXPECT_EQ(object(1).text_rgb, (Rgb{0, 0, 0xFF000000u}));
    }
}

// What a style does not state comes from the styles it inherits from, then from the default style,
// then from the fallback.
TEST_F(OdgStyles, PropertiesFollowTheParentChainAndTheDefaultStyle)
{
    // The standard style holds a list style inside its graphic properties whose bullets are 45%
    // and green; none of that may reach the shape. Loop names itself as its parent.
    const std::string common =
        odg_styles("<style:default-style style:family=\"graphic\"><style:graphic-properties "
                   "svg:stroke-color=\"#3465a4\" draw:fill-color=\"#729fcf\"/><style:text-properties "
                   "fo:font-size=\"24pt\"/></style:default-style>"
                   "<style:style style:name=\"standard\" style:family=\"graphic\"><style:graphic-properties "
                   "draw:stroke=\"solid\" svg:stroke-width=\"0cm\" draw:fill=\"solid\">"
                   "<text:list-style style:name=\"standard\"><text:list-level-style-bullet text:level=\"1\">"
                   "<style:text-properties fo:font-size=\"45%\" fo:color=\"#00ff00\"/>"
                   "</text:list-level-style-bullet></text:list-style></style:graphic-properties>"
                   "<style:text-properties fo:font-size=\"18pt\"/></style:style>"
                   "<style:style style:name=\"Frame\" style:family=\"graphic\" "
                   "style:parent-style-name=\"standard\"><style:graphic-properties draw:fill=\"none\" "
                   "svg:stroke-width=\"0.1cm\"/></style:style>"
                   "<style:style style:name=\"Loop\" style:family=\"graphic\" style:parent-style-name=\"Loop\">"
                   "<style:graphic-properties svg:stroke-color=\"#ff0000\"/></style:style>");
    // standard's 0cm stroke is a hairline, width 1, and its 18pt overrides the default style's
    // 24pt. Frame adds 0.1cm, 2 points, and no fill, yet the fill colour still comes from the
    // default style. With Nowhere or Loop only the own style and the default style remain, so the
    // size is 24 and Loop keeps just its red line.
    const struct {
        const char* parent;
        const char* own;
        int line_width;
        Rgb line;
        int fill_kind;
        Rgb fill;
        int font_size;
    } cases[] = {
        // LibreOffice's default look: the blue of the default style, the hairline of "standard"
        {"standard", "", 1, {0x34000000u, 0x65000000u, 0xA4000000u}, 1, {0x72000000u, 0x9F000000u, 0xCF000000u}, 18},
        // a frame: no fill from its parent, the line colour from the default style
        {"Frame", "", 2, {0x34000000u, 0x65000000u, 0xA4000000u}, 0, {0x72000000u, 0x9F000000u, 0xCF000000u}, 18},
        // the style's own word wins over its parents'
        {"Frame",
         "draw:fill=\"solid\" svg:stroke-color=\"#000000\"",
         2,
         {0, 0, 0},
         1,
         {0x72000000u, 0x9F000000u, 0xCF000000u},
         18},
        // a parent that the document lacks, and a chain that loops, end the chain
        {"Nowhere", "", 1, {0x34000000u, 0x65000000u, 0xA4000000u}, 1, {0x72000000u, 0x9F000000u, 0xCF000000u}, 24},
        {"Loop", "", 1, {0xFF000000u, 0, 0}, 1, {0x72000000u, 0x9F000000u, 0xCF000000u}, 24},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // gr1 names the case's parent and adds the case's own properties, possibly none.
        const std::string style = std::string("<style:style style:name=\"gr1\" style:family=\"graphic\" "
                                              "style:parent-style-name=\"") +
                                  c.parent + "\"><style:graphic-properties " + c.own + "/></style:style>";
        import_members(odg_content(style, StyledRect), common);
        const ObjectRecord& r = object(1);
        EXPECT_EQ(r.line_width, c.line_width) << c.parent << " " << c.own;
        EXPECT_EQ(r.line_rgb, c.line) << c.parent << " " << c.own;
        EXPECT_EQ(r.fill_kind, c.fill_kind) << c.parent << " " << c.own;
        EXPECT_EQ(r.fill_rgb, c.fill) << c.parent << " " << c.own;
        EXPECT_EQ(r.font_size, c.font_size) << c.parent << " " << c.own;
        EXPECT_EQ(r.text_rgb, (Rgb{0, 0, 0})) << "a list style's bullets are not the shape's text";
    }
}

// A style:font-name is looked up in the font declarations, the quotes around its family are
// removed, and that face wins over an fo:font-family beside it. The name stored is the one the
// import resolves the family to, which can differ from the family the document writes.
TEST_F(OdgStyles, FontsNamedThroughTheFontDeclarations)
{
    const std::string declarations =
        "<office:font-face-decls><style:font-face style:name=\"Serif Face\" "
        "svg:font-family=\"&apos;Liberation Serif&apos;\"/><style:font-face style:name=\"Mono\" "
        "svg:font-family=\"Liberation Mono\"/><style:font-face style:name=\"Other\" "
        "svg:font-family=\"Fancy Script\"/></office:font-face-decls>";
    const struct {
        const char* properties;
        const char* font;
    } cases[] = {
        {"style:font-name=\"Serif Face\"", "Times New Roman"},
        {"style:font-name=\"Mono\"", "Courier New"},
        // the face before the family beside it
        {"style:font-name=\"Mono\" fo:font-family=\"Arial\"", "Courier New"},
        {"fo:font-family=\"&apos;DejaVu Serif&apos;, serif\"", "Georgia"},
        {"fo:font-family=\"&apos;Liberation Sans&apos;\"", "Arial"},
        // families that are not the program's, as the system's font configuration resolves them
        // (and LibreOffice with it): through their aliases to the installed font (the URW fonts
        // of fonts-urw-base35), else to the system's default face (DejaVu Sans on Debian), not
        // to the program's default
        {"fo:font-family=\"Nimbus Sans L\"", "Nimbus Sans"},
        {"style:font-name=\"Other\" fo:font-family=\"&apos;DejaVu Serif&apos;, serif\"", "Verdana"},
        {"fo:font-family=\"Fancy Script\"", "Verdana"},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        std::string content = odg_content(text_style(c.properties), StyledRect);
        // The declarations go right before the automatic styles in the content member.
        content.insert(content.find("<office:automatic-styles>"), declarations);
        import_members(content);
        EXPECT_EQ(text_of(object(1).font_name), c.font) << c.properties;
    }
}

// T1 covers 16 of the 18 characters, so its colour, its 40% opacity and its bold become the
// text's; 255 × 0.4 gives 102. P1's 0% opacity comes with the window colour and is not applied,
// while its 20pt still sets the size, and P2's centre alignment gives 2.
TEST_F(OdgStyles, TextOpacityAndTheStylesOfTheTextItself)
{
    const std::string styles =
        graphic_style("gr1", "") +
        "<style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties "
        "style:use-window-font-color=\"true\" loext:opacity=\"0%\" fo:font-size=\"20pt\"/></style:style>"
        "<style:style style:name=\"P2\" style:family=\"paragraph\"><style:paragraph-properties "
        "fo:text-align=\"center\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
        "fo:color=\"#c9211e\" loext:opacity=\"40%\" fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
        "fo:color=\"#0000ff\"/></style:style>";
    import_shapes(styles, "<draw:rect draw:style-name=\"gr1\" draw:text-style-name=\"P1\" "
                          "svg:width=\"2cm\" svg:height=\"1cm\"><text:p text:style-name=\"P2\">"
                          "<text:span text:style-name=\"T2\">a </text:span>"
                          "<text:span text:style-name=\"T1\">most of the text</text:span></text:p>"
                          "</draw:rect>");
    const ObjectRecord& r = object(1);
    // the window's colour carries no opacity; the span style of most of the text is the text's
    EXPECT_EQ(r.text_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u}));
    EXPECT_EQ(r.text_alpha, 102);
    EXPECT_EQ(r.font_weight, 1);
    EXPECT_EQ(r.font_size, 20);
    EXPECT_EQ(r.text_align, 2);
}

// A solid fill with a transparency gradient becomes a gradient of its own colour, the
// transparency's start and end becoming the stops: 100% gives 255 and 0% gives 0, and 90deg gives
// an angle of 0 under the degrees-less-90 rule. With a flat 50% as well, Round scales 127: stop1
// takes its 80% end, 127 × 0.8 truncating to 101, and stop2 its 20% start, 25. A flat 50% on a
// colour gradient puts 127 in both stops.
TEST_F(OdgStyles, TransparencyGradientsWhereTheFillCanCarryThem)
{
    const std::string common =
        odg_styles("<draw:opacity draw:name=\"Fade\" draw:style=\"linear\" draw:start=\"100%\" "
                   "draw:end=\"0%\" draw:angle=\"90deg\"/>"
                   "<draw:opacity draw:name=\"Round\" draw:style=\"radial\" draw:start=\"20%\" draw:end=\"80%\"/>"
                   "<draw:opacity draw:name=\"Axis\" draw:style=\"axial\" draw:start=\"0%\" draw:end=\"100%\"/>"
                   "<draw:gradient draw:name=\"Sun\" draw:style=\"linear\" draw:start-color=\"#ffff00\" "
                   "draw:end-color=\"#ff0000\" draw:angle=\"90deg\"/>");
    const struct {
        const char* properties;
        int fill_kind;
        Rgb rgb1;
        int stop1;
        int stop2;
        int angle;
    } cases[] = {
        // a colour fill fades through a gradient of its own colour
        {"draw:fill=\"solid\" draw:fill-color=\"#3465a4\" draw:opacity-name=\"Fade\"",
         2,
         {0x34000000u, 0x65000000u, 0xA4000000u},
         255,
         0,
         0},
        {"draw:fill=\"solid\" draw:fill-color=\"#3465a4\" draw:opacity=\"50%\" "
         "draw:opacity-name=\"Round\"",
         3,
         {0x34000000u, 0x65000000u, 0xA4000000u},
         101,
         25,
         -90},
        // a gradient takes the opacities into its stops
        {"draw:fill=\"gradient\" draw:fill-gradient-name=\"Sun\" draw:opacity-name=\"Fade\"",
         2,
         {0xFF000000u, 0xFF000000u, 0},
         255,
         0,
         0},
        {"draw:fill=\"gradient\" draw:fill-gradient-name=\"Sun\" draw:opacity=\"50%\"",
         2,
         {0xFF000000u, 0xFF000000u, 0},
         127,
         127,
         0},
        // no field carries an axial transparency: the fill stays as it is
        {"draw:fill=\"solid\" draw:fill-color=\"#3465a4\" draw:opacity-name=\"Axis\"", 1, {0, 0, 0}, 255, 255, 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_members(odg_content(graphic_style("gr1", c.properties), StyledRect), common);
        const ObjectRecord& r = object(1);
        EXPECT_EQ(r.fill_kind, c.fill_kind) << c.properties;
        EXPECT_EQ(r.gradient_rgb1, c.rgb1) << c.properties;
        EXPECT_EQ(r.stop1_alpha, c.stop1) << c.properties;
        EXPECT_EQ(r.stop2_alpha, c.stop2) << c.properties;
        EXPECT_EQ(r.gradient_angle, c.angle) << c.properties;
    }
}

// Families without a declaration are looked up by their own name: the quotes around a name are
// removed, two names are kept as written, and the third resolves to another face.
TEST_F(OdgStyles, FontFamiliesByTheirOwnName)
{
    const struct {
        const char* family;
        const char* font;
    } cases[] = {{"'Times New Roman'", "Times New Roman"}, {"Verdana", "Verdana"}, {"Helvetica", "Nimbus Sans"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_shapes(text_style(std::string("fo:font-family=\"") + c.family + "\""), StyledRect);
        EXPECT_EQ(text_of(object(1).font_name), c.font) << c.family;
    }
}

}  // namespace
}  // namespace tivaro::test
