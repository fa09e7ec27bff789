/*
 * Checks number_to_text, scan_number and text_to_number. Numbers are written as printf's %g would
 * write them in the C locale, and they are read with either a point or a comma as the decimal
 * mark. scan_number returns how many characters it used and leaves the value untouched when it
 * finds no number. A German locale built in a scratch folder shows that both directions ignore the
 * process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>

#include "platform/sys/number_text.h"
#include "platform/sys/process.h"
#include "scratch.h"

namespace tivaro {
namespace {

TEST(NumberToText, WritesAsPercentGInTheCLocale)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},     {595, "595"},       {1234567, "1.23457e+06"},         {-0.25, "-0.25"},
        {0.00001, "1e-05"}, {0.0001, "0.0001"}, {1234.5678, "1234.57"},           {0, "0"},
        {100000, "100000"}, {1000000, "1e+06"}, {static_cast<float>(0.1), "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_to_text(c.value), c.text);
    }
    // The second argument sets the number of significant digits, three here.
    EXPECT_EQ(number_to_text(3.14159265, 3), "3.14");
}

TEST(ScanNumber, ReadsPointOrCommaAndStopsWhereTheNumberEnds)
{
    const struct {
        const char* text;
        std::size_t used;
        double value;
    } cases[] = {
        {"12.5", 4, 12.5},
        {"12,5", 4, 12.5},
        {"  -3,25cm", 7, -3.25},
        {"+7", 2, 7},
        {".5", 2, 0.5},
        {",5", 2, 0.5},
        {"5.", 2, 5},
        {"1e3", 3, 1000},
        {"1,5E-2x", 6, 0.015},
        {"2e", 1, 2},
        {"2e+", 1, 2},
        {"29.7cm", 4, 29.7},
        {"1.23457e+06", 11, 1234570},
    };
    for (const auto& c : cases) {
        double value = -99;
        EXPECT_EQ(scan_number(c.text, value), c.used) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

TEST(ScanNumber, FindsNoNumberWhereThereIsNone)
{
    // inf and nan are refused, and so is 1e999, which overflows a double.
    for (const char* text : {"", " ", "cm", "-", ".", ",", "e5", "inf", "nan", "1e999", "-+1"}) {
        double value = 42;
        EXPECT_EQ(scan_number(text, value), 0u) << text;
        EXPECT_EQ(value, 42) << text;
    }
}

TEST(TextToNumber, WantsTheWholeText)
{
    double value = 0;
    // Spaces around the number are allowed, but any other leftover fails, and a failed call leaves
    // the value as it was.
    EXPECT_TRUE(text_to_number(" 21,0 ", value));
    EXPECT_EQ(value, 21);
    EXPECT_FALSE(text_to_number("21cm", value));
    EXPECT_FALSE(text_to_number("1.2.3", value));
    EXPECT_EQ(value, 21);
}

// Builds a German locale into a scratch folder, so that the test does not depend on which locales
// the machine has generated.
bool switch_to_german(const test::ScratchFolder& scratch)
{
    const std::string locale = scratch / "de_DE.UTF-8";
    ProcessOptions quiet;
    quiet.output = ProcessOutput::null();
    quiet.errors = ProcessOutput::null();
    // The result of localedef is not checked; success is judged by whether setlocale accepts the
    // name.
    run_process({"localedef", "-i", "de_DE", "-f", "UTF-8", locale}, quiet);
    ::setenv("LOCPATH", scratch.path().c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(Numbers, IgnoreAGermanLocale)
{
    test::ScratchFolder scratch;
    if (!switch_to_german(scratch)) {
        GTEST_SKIP() << "no German locale could be made (localedef and the locales package)";
    }
    char printed[32];
    std::snprintf(printed, sizeof printed, "%g", 12.5);
    ASSERT_STREQ(printed, "12,5") << "the locale is in force for the C library";

    EXPECT_EQ(number_to_text(12.5), "12.5");
    EXPECT_EQ(number_to_text(1234.5678), "1234.57");
    EXPECT_EQ(number_to_text(-1234567.0), "-1.23457e+06");
    double value = 0;
    // scan_number still takes both a point and a comma here.
    EXPECT_EQ(scan_number("12.5", value), 4u);
    EXPECT_EQ(value, 12.5);
    EXPECT_EQ(scan_number("12,75", value), 5u);
    EXPECT_EQ(value, 12.75);
    EXPECT_TRUE(text_to_number("0.001", value));
    EXPECT_EQ(value, 0.001);
    // Restores the C locale so the tests that follow in this process see printf as before.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace tivaro
