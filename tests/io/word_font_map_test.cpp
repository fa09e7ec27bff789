// Which PostScript font antiword sets a face of a document's font in, read from its font-name
// table as antiword reads it.

#include "io/word_font_map.h"

#include <gtest/gtest.h>

#include <string>

namespace tivaro {
namespace {

// A table in antiword's form: comments, tabs, the named fonts and then the "*" lines.
constexpr const char* Table = "# MS-Word fontname,\tItalic,\tBold,\tPostScript fontname,\tSpecial\n"
                              "Arial,\t\t\t0,\t0,\tHelvetica,\t\t0\n"
                              "Arial,\t\t\t0,\t1,\tHelvetica-Bold,\t\t0\n"
                              "Arial,\t\t\t1,\t0,\tHelvetica-Oblique,\t0\n"
                              "Courier New,\t\t0,\t0,\tCourier,\t\t0\n"
                              "Courier New,\t\t1,\t1,\tCourier-BoldOblique,\t0\n"
                              "a line of another shape\n"
                              "*,\t\t\t0,\t0,\tTimes-Roman,\t\t0\n"
                              "*,\t\t\t0,\t1,\tTimes-Bold,\t\t0\n"
                              "*,\t\t\t1,\t0,\tTimes-Italic,\t\t0\n"
                              "*,\t\t\t1,\t1,\tTimes-BoldItalic,\t0\n"
                              // A line the import adds to a private copy: a later line for the same face wins.
                              "Liberation Serif,\t1,\t0,\tCourier,\t0\n";

constexpr unsigned char Roman = 0x12;       // variable pitch, roman family
constexpr unsigned char Swiss = 0x22;       // variable pitch, swiss family
constexpr unsigned char FixedPitch = 0x31;  // fixed pitch, modern family

TEST(WordFontMap, FacesAreSetInTheFontTheirLineNames)
{
    const struct {
        const char* font;
        int italic;
        int bold;
        unsigned char pitch_family;
        const char* postscript;
    } cases[] = {
        {"Arial", 0, 0, Swiss, "Helvetica"},
        {"arial", 0, 1, Swiss, "Helvetica-Bold"},
        {"ARIAL", 1, 0, Roman, "Helvetica-Oblique"},
        {"Courier New", 1, 1, FixedPitch, "Courier-BoldOblique"},
        // No line for the face: antiword's default by pitch and family.
        {"Arial", 1, 1, Swiss, "Helvetica-BoldOblique"},
        {"Liberation Serif", 0, 0, Roman, "Times-Roman"},
        {"Calibri", 0, 1, Swiss, "Helvetica-Bold"},
        {"Consolas", 1, 0, FixedPitch, "Courier-Oblique"},
        {"Wingdings", 0, 0, 0x52, "Times-Roman"},
        {"Liberation Serif", 1, 0, Roman, "Courier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " " + std::to_string(c.italic) + std::to_string(c.bold));
        EXPECT_EQ(postscript_font_for(Table, c.font, c.italic, c.bold, c.pitch_family), c.postscript);
    }
    // A table without "*" lines knows only its named fonts.
    EXPECT_EQ(postscript_font_for("Arial,\t0,\t0,\tHelvetica,\t0\n", "Verdana", 0, 0, Swiss), "");
}

TEST(WordFontMap, CourierFacesAreAntiwordsFixedWidthFont)
{
    EXPECT_TRUE(is_courier_face("Courier"));
    EXPECT_TRUE(is_courier_face("Courier-BoldOblique"));
    EXPECT_FALSE(is_courier_face("CourierNew"));
    EXPECT_FALSE(is_courier_face("Times-Roman"));
    EXPECT_FALSE(is_courier_face(""));
}

}  // namespace
}  // namespace tivaro
