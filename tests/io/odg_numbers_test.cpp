/*
 * Exercises the low-level readers of the ODG import: numbers read regardless of the process
 * locale, lengths converted to points and held within MaxOdgLength, doubles clamped into int
 * ranges, angles reduced to tenths of a degree within one turn, hex colours, text cut at a
 * separator, and member names checked against their folder. Only the path test touches the file
 * system, and it builds and removes its own tree under the temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../core/test_locale.h"
#include "io/odg_state.h"

namespace tivaro {
namespace {

// One input text and the float it should yield; the length test reuses it with expected values in
// points.
struct NumberCase {
    const char* text;
    float value;
};

class ParseNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumber, ReadsTheLeadingNumberWithAPoint)
{
    EXPECT_FLOAT_EQ(parse_number(GetParam().text), GetParam().value) << GetParam().text;
}

// Under a locale whose decimal mark is a comma, parse_number must still read "2.5cm" as 2.5;
// machines without that locale skip rather than fail.
TEST_P(ParseNumber, ReadsThePointUnderADecimalCommaLocale)
{
    testing_support::GermanNumbers german;
    if (!german.active()) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    EXPECT_FLOAT_EQ(parse_number(GetParam().text), GetParam().value) << GetParam().text;
}

// Reading stops at the first character that cannot continue a number, so "12)" gives 12 and "2,5"
// gives 2; text with no digits, and results that are not finite floats such as inf, nan or 1e99,
// give 0.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumber,
                         testing::Values(NumberCase{"2.5cm", 2.5f}, NumberCase{"2.54cm", 2.54f},
                                         NumberCase{"-0.3cm", -0.3f}, NumberCase{"cm", 0.0f}, NumberCase{"", 0.0f},
                                         NumberCase{"1e-3", 0.001f}, NumberCase{"12)", 12.0f}, NumberCase{"  7", 7.0f},
                                         NumberCase{"+4", 4.0f}, NumberCase{".5", 0.5f}, NumberCase{"2,5", 2.0f},
                                         NumberCase{"inf", 0.0f}, NumberCase{"nan", 0.0f}, NumberCase{"1e99", 0.0f},
                                         NumberCase{"-", 0.0f}));

// Every factor rests on 72 points to the inch: 1cm is 72 / 2.54 = 28.346457, 4px at 96 to the inch
// is 3, and 0.5furlong comes out as 0.5 counted in centimetres.
TEST(OdgLength, EachUnitByItsOwnFactor)
{
    const NumberCase cases[] = {
        {"2.54cm", 72.0f},
        {"25.4mm", 72.0f},
        {"1in", 72.0f},
        {"1inch", 72.0f},
        {"10.5pt", 10.5f},
        {"1cm", 28.346457f},
        {"3cm)", 85.03937f},
        {"-3cm", -85.03937f},
        {"1 cm", 28.346457f},
        {"cm", 0.0f},
        {"0.5furlong", 14.173228f},
        {"4px", 3.0f},
        {"1pc", 12.0f},
        // without a unit, hundredths of a millimetre as LibreOffice reads them: a stroke width of
        // 5 is a hairline, not 5 cm of ink
        {"1000", 28.346457f},
        {"5", 0.1417323f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(odg_length(c.text), c.value, 1e-4) << c.text;
    }
    // The second argument supplies the unit for text that has none, so "18" is 18 points here
    // instead of hundredths of a millimetre.
    EXPECT_FLOAT_EQ(odg_length("18", "pt"), 18.0f);
}

// 1e5cm is a finite float yet still beyond MaxOdgLength; 3e38in would overflow a float once
// multiplied by 72, and still clamps with its sign.
TEST(OdgLength, LengthsBeyondAnyPageStopAtTheirReach)
{
    const NumberCase cases[] = {
        {"1e10cm", MaxOdgLength}, {"-1e10cm", -MaxOdgLength},   {"3e38in", MaxOdgLength},
        {"1e37mm", MaxOdgLength}, {"-3.4e38pt", -MaxOdgLength}, {"1e5cm", MaxOdgLength},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(odg_length(c.text), c.value) << c.text;
    }
}

// Conversion truncates toward zero (12.9 to 12, -0.5 to 0), values beyond the range or infinite
// land on the nearer bound, 3e9 included, and NaN takes the low bound.
TEST(ClampedInt, EveryValueLandsInItsRange)
{
    const struct {
        double value;
        int low;
        int high;
        int result;
    } cases[] = {
        {12.9, 0, 100, 12},
        {-0.5, -10, 10, 0},
        {1e10, 0, 100, 100},
        {-1e300, -5, 5, -5},
        {3e9, 0, 2147483647, 2147483647},
        {std::nan(""), 1, 9, 1},
        {HUGE_VAL, 0, 7, 7},
        {-HUGE_VAL, 3, 7, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clamped_int(c.value, c.low, c.high), c.result) << c.value;
    }
    // 50 percent of 255 is 127.5, truncated to 127; percentages out of range clamp to 0 and 255.
    EXPECT_EQ(percent_to_alpha(50.0), 127);
    EXPECT_EQ(percent_to_alpha(1e10), 255);
    EXPECT_EQ(percent_to_alpha(-20.0), 0);
}

// Unitless text is already tenths; degrees are multiplied by 10, 3.14159265rad gives 1800 and
// 100grad 900. Whole turns of 3600 are removed keeping the sign, so -7200.5 leaves -0.5 and
// truncates to 0.
TEST(OdgAngle, TenthsOfADegreeFromEachUnit)
{
    const struct {
        const char* text;
        int tenths;
    } cases[] = {
        {"300", 300},
        {"30deg", 300},
        {"-1.5deg", -15},
        {"3.14159265rad", 1800},
        {"100grad", 900},
        {"450", 450},
        {"", 0},
        // whole turns are dropped, so no angle leaves the int range
        {"3650", 50},
        {"1e30deg", static_cast<int>(std::fmod(static_cast<double>(1e30f) * 10.0, 3600.0))},
        {"-7200.5", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(odg_angle_tenths(c.text), c.tenths) << c.text;
    }
}

// Each hex pair goes into the top byte of its 32-bit channel and letter case does not matter;
// colour starts non-zero so a channel left untouched would show.
TEST(OdgColour, HexPairsInTheTopByte)
{
    Rgb colour = {1, 2, 3};
    ASSERT_TRUE(parse_odg_colour("#ff8000", colour));
    EXPECT_EQ(colour, (Rgb{0xFF000000u, 0x80000000u, 0}));
    ASSERT_TRUE(parse_odg_colour("#0A0b0C", colour));
    EXPECT_EQ(colour, (Rgb{0x0A000000u, 0x0B000000u, 0x0C000000u}));

    // A failed parse must leave the colour exactly as it was.
    const Rgb before = colour;
    for (const char* bad : {"#zz0000", "ff8000", "#ff80", ""}) {
        EXPECT_FALSE(parse_odg_colour(bad, colour)) << bad;
        EXPECT_EQ(colour, before) << bad;
    }
}

// Separators at either end, doubled, or around an empty quoted value yield no empty entries.
TEST(CutText, DropsEmptyStretches)
{
    EXPECT_EQ(cut_text("<a<<b c<", '<'), (std::vector<std::string>{"a", "b c"}));
    EXPECT_TRUE(cut_text("", '<').empty());
    EXPECT_EQ(cut_text("x=\"\" y=\"1\"", '"'), (std::vector<std::string>{"x=", " y=", "1"}));
}

// A parent step, an absolute path, a symlink leading outside the folder, an empty name and "." are
// refused, while a file inside the folder that does not exist yet is accepted.
TEST(PathInside, NamesThatLeaveTheFolderAreRefused)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "tivaro-path-inside";
    // Clears a tree left by an earlier run, since create_symlink fails on an existing link.
    fs::remove_all(root);
    fs::create_directories(root / "doc" / "Pictures");
    std::ofstream(root / "doc" / "Pictures" / "a.png") << "x";
    std::ofstream(root / "secret") << "x";
    fs::create_symlink(root / "secret", root / "doc" / "Pictures" / "link.png");

    const auto good = path_inside(root / "doc", "Pictures/a.png");
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(fs::equivalent(*good, root / "doc" / "Pictures" / "a.png"));
    EXPECT_TRUE(path_inside(root / "doc", "./Pictures/missing.png").has_value());
    for (const char* bad : {"../secret", "/etc/passwd", "Pictures/../../secret", "Pictures/link.png", "", "."}) {
        EXPECT_FALSE(path_inside(root / "doc", bad).has_value()) << bad;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace tivaro
