#include <gtest/gtest.h>

#include <string>

#include "core/text_field.h"
#include "io/odg_state.h"
#include "odg_test_support.h"

namespace tivaro::test {
namespace {

using OdgStyles = OdgTest;

std::string graphic_style(const std::string& name, const std::string& properties)
{
    return "<style:style style:name=\"" + name + "\" style:family=\"graphic\">"
           "<style:graphic-properties " + properties + "/></style:style>";
}

std::string text_style(const std::string& properties)
{
    return "<style:style style:name=\"P1\" style:family=\"paragraph\">"
           "<style:paragraph-properties/><style:text-properties " + properties +
           "/></style:style>";
}

constexpr const char* StyledRect =
    "<draw:rect draw:style-name=\"gr1\" draw:text-style-name=\"P1\" svg:x=\"1cm\" svg:y=\"1cm\" "
    "svg:width=\"2cm\" svg:height=\"1cm\"><text:p/></draw:rect>";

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

TEST_F(OdgStyles, AnObjectTakesOnlyTheStyleItNames)
{
    std::string styles;
    for (int k = 1; k <= 12; ++k) {
        styles += graphic_style("gr" + std::to_string(k),
                                k == 1 ? "svg:stroke-color=\"#ff8000\"" : "svg:stroke-color=\"#00ff00\" draw:fill=\"none\"");
    }
    import_shapes(styles, StyledRect);
    EXPECT_EQ(object(1).line_rgb, (Rgb{0xFF000000u, 0x80000000u, 0}));
    EXPECT_EQ(object(1).fill_kind, 1);
}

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
        {"draw:fill=\"bitmap\"", &ObjectRecord::fill_kind, 1},
        {"draw:fill=\"hatch\"", &ObjectRecord::fill_kind, 1},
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
        TearDown();
        SetUp();
        import_shapes(graphic_style("gr1", c.properties), StyledRect);
        EXPECT_EQ(object(1).*c.field, c.value) << c.properties;
    }
}

// Every number of a style is brought into its field's range before it becomes a whole number.
TEST_F(OdgStyles, HugeNumbersStopAtTheirFieldsRange)
{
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
    import_shapes(graphic_style("gr1", "") + text_style("fo:font-size=\"1e10pt\""), StyledRect);
    EXPECT_EQ(object(1).font_size, MaxOdgFontSize);

    TearDown();
    SetUp();
    import_members(odg_content(graphic_style("gr1", "draw:fill=\"gradient\" "
                                                    "draw:fill-gradient-name=\"Big\""),
                               StyledRect),
                   odg_styles("<draw:gradient draw:name=\"Big\" draw:style=\"linear\" "
                              "draw:start-intensity=\"1e10%\" draw:end-intensity=\"-1e10%\" "
                              "draw:angle=\"1e30deg\"/>"));
    EXPECT_EQ(object(1).stop1_alpha, 255);
    EXPECT_EQ(object(1).stop2_alpha, 0);
    EXPECT_GE(object(1).gradient_angle, -450);
    EXPECT_LE(object(1).gradient_angle, 270);
}

TEST_F(OdgStyles, Colours)
{
    import_shapes(graphic_style("gr1", "svg:stroke-color=\"#ff8000\" draw:fill-color=\"#102030\""),
                  StyledRect);
    EXPECT_EQ(object(1).line_rgb, (Rgb{0xFF000000u, 0x80000000u, 0}));
    EXPECT_EQ(object(1).fill_rgb, (Rgb{0x10000000u, 0x20000000u, 0x30000000u}));
}

TEST_F(OdgStyles, GradientsFromTheStylesMember)
{
    const std::string styles = odg_styles(
        "<draw:gradient draw:name=\"Lin\" draw:style=\"linear\" draw:start-color=\"#ff0000\" "
        "draw:end-color=\"#0000ff\" draw:start-intensity=\"100%\" draw:end-intensity=\"50%\" "
        "draw:angle=\"300\"/>"
        "<draw:gradient draw:name=\"Rad\" draw:style=\"radial\" draw:start-color=\"#ff0000\" "
        "draw:end-color=\"#0000ff\" draw:start-intensity=\"75%\" draw:end-intensity=\"100%\"/>"
        "<draw:gradient draw:name=\"Ax\" draw:start-color=\"#ff0000\" draw:style=\"axial\" "
        "draw:angle=\"-1.5deg\"/>"
        "<draw:gradient draw:name=\"Deg\" draw:style=\"linear\" draw:angle=\"30deg\"/>");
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
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const std::string style = graphic_style(
            "gr1", std::string("draw:fill=\"gradient\" draw:fill-gradient-name=\"") + c.gradient + "\"");
        import_members(odg_content(style, StyledRect), styles);
        ASSERT_EQ(GradientTable.size(), 4u);
        const ObjectRecord& r = object(1);
        EXPECT_EQ(r.fill_kind, c.fill_kind) << c.gradient;
        EXPECT_EQ(r.gradient_rgb1, c.rgb1) << c.gradient;
        EXPECT_EQ(r.gradient_rgb2, c.rgb2) << c.gradient;
        EXPECT_EQ(r.stop1_alpha, c.stop1) << c.gradient;
        EXPECT_EQ(r.stop2_alpha, c.stop2) << c.gradient;
        EXPECT_EQ(r.gradient_angle, c.angle) << c.gradient;
    }
}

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

TEST_F(OdgStyles, TextKeys)
{
    const struct {
        const char* properties;
        int ObjectRecord::*field;
        int value;
    } cases[] = {
        {"fo:font-size=\"10.5pt\"", &ObjectRecord::font_size, 10},
        {"fo:font-size=\"0.5cm\"", &ObjectRecord::font_size, 14},
        {"fo:font-size=\"120%\"", &ObjectRecord::font_size, 18},
        {"fo:font-size=\"large\"", &ObjectRecord::font_size, 18},
        {"fo:font-weight=\"bold\"", &ObjectRecord::font_weight, 1},
        {"fo:font-weight=\"normal\"", &ObjectRecord::font_weight, 0},
        {"fo:font-style=\"italic\"", &ObjectRecord::font_slant, 1},
        {"style:text-underline-style=\"solid\"", &ObjectRecord::underline, 1},
        {"style:text-underline-style=\"solid\" style:text-underline-type=\"single\"",
         &ObjectRecord::underline, 1},
        {"style:text-underline-style=\"solid\" style:text-underline-type=\"double\"",
         &ObjectRecord::underline, 2},
        {"style:text-underline-style=\"none\"", &ObjectRecord::underline, 0},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_shapes(graphic_style("gr1", "") + text_style(c.properties), StyledRect);
        EXPECT_EQ(object(1).*c.field, c.value) << c.properties;
    }
}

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

TEST_F(OdgStyles, FontFamiliesByTheirOwnName)
{
    const struct {
        const char* family;
        const char* font;
    } cases[] = {{"'Times New Roman'", "Times New Roman"},
                 {"Verdana", "Verdana"},
                 {"Helvetica", "Arial"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_shapes(text_style(std::string("fo:font-family=\"") + c.family + "\""), StyledRect);
        EXPECT_EQ(text_of(object(1).font_name), c.font) << c.family;
    }
}

}  // namespace
}  // namespace tivaro::test
