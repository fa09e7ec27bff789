/*
 * Checks svg_own_size against a table of root-element snippets, each paired with the size in
 * points it should give or with no size at all. The loop feeds every snippet to the function. It
 * first requires that a size is found exactly when one is expected, then compares width and height
 * within a thousandth of a point.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sys/svg_size.h"

namespace tivaro {
namespace {

// The size a drawing gives itself, in points, as rsvg-convert takes it (its PDF page size):
// 96 pixels an inch, a font of 12 pixels for em and ex.
TEST(SvgSize, IsReadFromTheRootElementAsTheConverterTakesIt)
{
    // Most roots are built as "<svg" plus this text, so the width and height attributes always
    // follow a blank and the SVG namespace declaration.
    const std::string ns = " xmlns='http://www.w3.org/2000/svg'";
    // The expected sizes follow 72 points to the inch. 96 pixels give 72, 2.54 cm gives 72, and 10
    // em at 12 pixels is 120 pixels, or 90 points. Where a length is missing or is a percentage,
    // the view box fills it in. A view box 200 wide becomes 150 points. A width of 300 with a view
    // box of 200 by 100 gives 225 by 112.5.
    const struct {
        const char* what;
        std::string svg;
        // Empty where the function must find no size; the loop then checks only that none came
        // back.
        std::optional<SvgSize> size;
    } cases[] = {
        {"inches", "<svg" + ns + " width='2in' height='1.5in'/>", SvgSize{144, 108}},
        {"millimetres and a view box", "<svg" + ns + " width=\"50mm\" height=\"30mm\" viewBox=\"0 0 5 3\">",
         SvgSize{141.732, 85.039}},
        {"pixels without a unit", "<svg" + ns + " width='96' height='48'>", SvgSize{72, 36}},
        {"points, picas, centimetres", "<svg" + ns + " width='72pt' height='6pc'>", SvgSize{72, 72}},
        {"centimetres", "<svg" + ns + " width='2.54cm' height='1cm'>", SvgSize{72, 28.346}},
        {"units in capitals, blanks around", "<svg" + ns + " width=' 1IN ' height='96PX'>", SvgSize{72, 72}},
        {"em and ex", "<svg" + ns + " width='10em' height='10ex'>", SvgSize{90, 45}},
        {"a view box alone", "<svg" + ns + " viewBox='0 0 100.5 60.3'>", SvgSize{75.375, 45.225}},
        {"a view box with commas", "<svg" + ns + " viewBox='-5,-5,200,100'>", SvgSize{150, 75}},
        {"percentages and a view box", "<svg" + ns + " width='100%' height='50%' viewBox='0 0 200 100'>",
         SvgSize{150, 75}},
        {"a width and a view box", "<svg" + ns + " width='300' viewBox='0 0 200 100'>", SvgSize{225, 112.5}},
        {"a height and a view box", "<svg" + ns + " height='150' viewBox='0 0 200 100'>", SvgSize{225, 112.5}},
        {"declaration, comment, document type, prefix",
         "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- <svg width='1'> -->\n"
         "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'x.dtd' [\n<!ENTITY a 'b'>\n]>\n"
         "<svg:svg xmlns:svg='http://www.w3.org/2000/svg' width = \"1in\" height='1in'>",
         SvgSize{72, 72}},
        {"no size at all", "<svg" + ns + "><rect width='10' height='10'/></svg>", std::nullopt},
        {"percentages without a view box", "<svg" + ns + " width='100%' height='100%'>", std::nullopt},
        {"an entity for a size", "<svg" + ns + " width='&w;' height='10'>", std::nullopt},
        {"a unit not read here", "<svg" + ns + " width='10furlong' height='10'>", std::nullopt},
        {"zero", "<svg" + ns + " width='0' height='10'>", std::nullopt},
        {"negative", "<svg" + ns + " width='-5' height='10'>", std::nullopt},
        {"no number", "<svg" + ns + " width='wide' height='10'>", std::nullopt},
        {"an empty view box", "<svg" + ns + " viewBox='0 0 0 10'>", std::nullopt},
        {"another root element", "<html width='10' height='10'>", std::nullopt},
        {"a tag cut short", "<svg" + ns + " width='10' height='10", std::nullopt},
        {"a compressed file", std::string("\x1f\x8b\x08\x00", 4), std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases) {
        // All cases run in one test, so this names the failing case in each assertion message.
        SCOPED_TRACE(c.what);
        const std::optional<SvgSize> size = svg_own_size(c.svg);
        // ASSERT ends the test at the first mismatch in presence. So when size holds a value,
        // c.size holds one too, and the dereferences below are never made on an empty optional.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            // The 0.001 tolerance covers expected values rounded to three decimals, such as
            // 141.732 for 50 millimetres (50 / 25.4 × 72).
            EXPECT_NEAR(size->width, c.size->width, 0.001);
            EXPECT_NEAR(size->height, c.size->height, 0.001);
        }
    }
}

}  // namespace
}  // namespace tivaro
