/*
 * Checks how the ODG import turns drawing XML into object records. Each test builds styles and
 * shapes, either through import_shapes or as whole members through odg_content, odg_styles and
 * import_members, and imports them into the fixture's doc. It then reads the records with
 * object(k), counted from 1, and their text through text_of, along with the notices, errors,
 * pictures and progress that log_ collects. Lengths convert at 72 / 2.54 = 28.346457 points per
 * centimetre; the corners of simple boxes are cut to whole points, while sizes keep their
 * fraction. Some tests render a page and read its pixels, and tests that loop over cases reset the
 * fixture with TearDown and SetUp before each import.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/text_field.h"
#include "core/value_ranges.h"
#include "io/odg_state.h"
#include "odg_test_support.h"
#include "tests/support/spy_page_view.h"

namespace tivaro::test {
namespace {

using OdgElements = OdgTest;

// Copies the record's C-string type word into a std::string, so EXPECT_EQ compares its characters
// with a literal rather than comparing pointers.
std::string words(const ObjectRecord& r)
{
    return std::string(text_of(r.type_word));
}

// A centimetre is 28.346457 points and an inch 72, so 2.54 cm and 25.4 mm both give 72. The corner
// is cut to whole points: 1 cm becomes 28, and the 0.5 cm radius (14.17) becomes 14. The extent
// keeps its fraction. The remaining fields hold the values a record gets when the XML names none:
// no path or picture, cm as unit, and Arial at 18.
TEST_F(OdgElements, PositionsAndSizesOfABox)
{
    import_shapes("", "<draw:rect svg:x=\"2.54cm\" svg:y=\"1cm\" svg:width=\"1cm\" "
                      "svg:height=\"25.4mm\" draw:corner-radius=\"0.5cm\"/>"
                      "<draw:circle svg:x=\"1in\" svg:y=\"36pt\" svg:width=\"2cm\" svg:height=\"2cm\"/>"
                      "<draw:ellipse svg:x=\"0cm\" svg:y=\"0cm\" svg:width=\"4cm\" svg:height=\"2cm\"/>");
    ASSERT_EQ(doc.ObjectCount, 3);
    const ObjectRecord& rect = object(1);
    EXPECT_EQ(words(rect), "rechteck");
    EXPECT_FLOAT_EQ(rect.x, 72.0f);
    EXPECT_FLOAT_EQ(rect.y, 28.0f);  // 28.346 cut to whole points
    EXPECT_FLOAT_EQ(rect.extent_x, 28.346457f);
    EXPECT_FLOAT_EQ(rect.extent_y, 72.0f);
    EXPECT_EQ(rect.corner_radius, 14);
    EXPECT_FLOAT_EQ(rect.scale, 1.0f);
    EXPECT_EQ(rect.page, 1);
    EXPECT_EQ(text_of(rect.path), "-");
    EXPECT_EQ(text_of(rect.fill_picture), "-");
    EXPECT_EQ(text_of(rect.unit), "cm");
    EXPECT_EQ(text_of(rect.font_name), "Arial");
    EXPECT_EQ(rect.font_size, 18);
    EXPECT_EQ(rect.quote_style, 1);
    EXPECT_EQ(rect.bullet_style, 4);
    EXPECT_EQ(rect.text_alpha, 255);

    // The circle's corner, 1 in and 36 pt, already lies on whole points, so cutting changes
    // nothing.
    EXPECT_EQ(words(object(2)), "kreis");
    EXPECT_FLOAT_EQ(object(2).x, 72.0f);
    EXPECT_FLOAT_EQ(object(2).y, 36.0f);
    // The ellipse's 4 cm width is 4 x 28.346457 = 113.385826 points, kept uncut.
    EXPECT_EQ(words(object(3)), "elipse");
    EXPECT_FLOAT_EQ(object(3).extent_x, 113.385826f);
}

// The angle comes out as 360 minus the rotation in degrees: pi/2 gives 270, and 0.5236 (30
// degrees) gives 329.99994. In the first case, the 2 x 1 cm box turned about the origin and moved
// by (2, 3) cm covers x 2 to 3 and y 1 to 3 cm, so its centre is (2.5, 2). The unturned box with
// that centre starts at (1.5, 1.5) cm, which is 42.52 points, not cut. A translate with one number
// moves x only.
TEST_F(OdgElements, RotationAndTranslation)
{
    const struct {
        const char* attributes;
        float angle;
        float x;
        float y;
    } cases[] = {
        {"svg:width=\"2cm\" svg:height=\"1cm\" "
         "draw:transform=\"rotate (1.5707963) translate (2cm 3cm)\"",
         270.0f, 42.52f, 42.52f},
        // the transform placed before the size it turns
        {"draw:transform=\"rotate (1.5707963) translate (2cm 3cm)\" "
         "svg:width=\"2cm\" svg:height=\"1cm\"",
         270.0f, 42.52f, 42.52f},
        {"svg:width=\"2cm\" svg:height=\"1cm\" draw:transform=\"translate (2cm 3cm)\"", 0.0f, 56.692913f, 85.03937f},
        {"svg:width=\"2cm\" svg:height=\"1cm\" draw:transform=\"rotate (0.5236)\"", 329.99994f, 0, 0},
        {"svg:width=\"2cm\" svg:height=\"1cm\" draw:transform=\"translate (2cm)\"", 0.0f, 56.692913f, 0.0f},
    };
    // TearDown and SetUp give every case a fresh fixture, so the one record checked is always
    // object 1 of its own import.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        import_shapes("", std::string("<draw:rect ") + c.attributes + "/>");
        ASSERT_EQ(doc.ObjectCount, 1);
        EXPECT_NEAR(object(1).angle, c.angle, 1e-3) << c.attributes;
        EXPECT_NEAR(object(1).x, c.x, 5e-3) << c.attributes;
        EXPECT_NEAR(object(1).y, c.y, 5e-3) << c.attributes;
    }
}

// Each path entry is x, then L (or M where a new piece starts), a space, y, then '_' on an open
// outline or '-' on a closed one, and a comma. The polyline's view box maps 1000 units to its 1 cm
// width, so the point (1000, 2000) becomes 28 and 56 whole points. Its size goes into width and
// height, and its extent stays 0.
TEST_F(OdgElements, PointLists)
{
    import_shapes("", "<draw:polyline svg:x=\"1cm\" svg:y=\"2cm\" svg:width=\"1cm\" svg:height=\"2cm\" "
                      "svg:viewBox=\"0 0 1000 2000\" draw:points=\"0,0 1000,2000\"/>"
                      "<draw:polygon svg:x=\"0cm\" svg:y=\"0cm\" svg:width=\"1cm\" svg:height=\"1cm\" "
                      "draw:points=\"0,500 1000,1500 500,2500\"/>");
    ASSERT_EQ(doc.ObjectCount, 2);
    const ObjectRecord& polyline = object(1);
    EXPECT_EQ(words(polyline), "poly");
    EXPECT_EQ(text_of(polyline.path), "0L 0_,28L 56_,");
    EXPECT_FLOAT_EQ(polyline.width, 28.346457f);
    EXPECT_FLOAT_EQ(polyline.height, 56.692913f);
    EXPECT_FLOAT_EQ(polyline.extent_x, 0.0f);
    EXPECT_FLOAT_EQ(polyline.extent_y, 0.0f);
    EXPECT_FLOAT_EQ(polyline.x, 28.0f);
    EXPECT_FLOAT_EQ(polyline.y, 56.0f);
    EXPECT_EQ(odg.ImportMode, 2);

    // With no view box, 1000 units come out as 28 points (one centimetre): x 1000 gives 28 and 500
    // gives 14. Each y counts from the topmost 500, so 500, 1500 and 2500 give 0, 28 and 56.
    const ObjectRecord& polygon = object(2);
    EXPECT_EQ(words(polygon), "poly");
    // x as it stands, y from the topmost point
    EXPECT_EQ(text_of(polygon.path), "0L 0-,28L 28-,14L 56-,");
}

// A 2 x 1 cm box over a 4000 x 2000 view box scales by a half, so M0 2000 lands at (0, 28) and
// L4000 0 at (56, 0) points. The style's Circle and Arrow markers come out as 1 and 3.
TEST_F(OdgElements, PathsBecomePolylinesInTheirBox)
{
    const std::string styles = "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties "
                               "draw:marker-start=\"Circle\" draw:marker-end=\"Arrow\"/></style:style>";
    import_shapes(styles,
                  // a view box twice the box: the outline halves
                  "<draw:path draw:style-name=\"gr1\" svg:x=\"1cm\" svg:y=\"2cm\" svg:width=\"2cm\" "
                  "svg:height=\"1cm\" svg:viewBox=\"0 0 4000 2000\" svg:d=\"M0 2000L4000 0\"/>"
                  // two pieces: one record of both (filled by the even-odd rule), closed without
                  // line ends
                  "<draw:path draw:style-name=\"gr1\" svg:x=\"0cm\" svg:y=\"0cm\" svg:width=\"3cm\" "
                  "svg:height=\"1cm\" svg:viewBox=\"0 0 3000 1000\" "
                  "svg:d=\"M0 0H1000V1000Z M2000 0L3000 1000 2000 1000Z\"><text:p>Two</text:p></draw:path>"
                  // turned: the box turns about its centre, as for every shape
                  "<draw:path svg:width=\"2cm\" svg:height=\"1cm\" svg:viewBox=\"0 0 2000 1000\" "
                  "draw:transform=\"rotate (1.5707963) translate (2cm 3cm)\" svg:d=\"M0 0L2000 1000\"/>"
                  // nothing to draw: the path stays a path
                  "<draw:path svg:width=\"1cm\" svg:height=\"1cm\" svg:d=\"M 5 5 Z\"/>");
    ASSERT_EQ(doc.ObjectCount, 4);
    const ObjectRecord& line = object(1);
    EXPECT_EQ(words(line), "poly");
    EXPECT_EQ(text_of(line.path), "0L 28_,56L 0_,");
    EXPECT_FLOAT_EQ(line.x, 28.0f);
    EXPECT_FLOAT_EQ(line.y, 56.0f);
    EXPECT_FLOAT_EQ(line.width, 56.692913f);
    EXPECT_FLOAT_EQ(line.height, 28.346457f);
    EXPECT_FLOAT_EQ(line.extent_x, 0.0f);
    EXPECT_EQ(line.start_marker, 1);
    EXPECT_EQ(line.end_marker, 3);

    // Here 1000 units are a centimetre. The square gives x 0, 28, 28, and the second piece starts
    // with M at 56. Both pieces are closed, so every entry ends in '-' and the markers are
    // dropped.
    EXPECT_EQ(text_of(object(2).path), "0L 0-,28L 0-,28L 28-,56M 0-,85L 28-,56L 28-,");
    EXPECT_EQ(object(2).start_marker, 0);
    EXPECT_EQ(object(2).end_marker, 0);
    EXPECT_EQ(text_of(object(2).text_content), "Two");

    // The turned path gets the same angle and corner as the turned rectangle in
    // RotationAndTranslation.
    EXPECT_NEAR(object(3).angle, 270.0f, 1e-3);
    EXPECT_NEAR(object(3).x, 42.52f, 5e-3);
    // A path with a single point has nothing to draw, so it keeps the word path.
    EXPECT_EQ(words(object(4)), "path");
}

// A path of more pieces than one list holds: each outline a record of its own with the holes
// inside it, so that the holes stay open.
TEST_F(OdgElements, APathTooLargeForOneListKeepsEachOutlineWithItsHoles)
{
    // Thirty frames 600 units apart, each an outer 500-unit square with a 100-unit square hole,
    // make sixty pieces.
    std::string d;
    for (int k = 0; k < 30; ++k) {
        const int x = k * 600;
        d += "M" + std::to_string(x) + " 0H" + std::to_string(x + 500) + "V500H" + std::to_string(x) + "Z";
        d +=
            "M" + std::to_string(x + 200) + " 200H" + std::to_string(x + 300) + "V300H" + std::to_string(x + 200) + "Z";
    }
    import_shapes("<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties "
                  "draw:stroke=\"none\" draw:fill=\"solid\" draw:fill-color=\"#ff0000\"/></style:style>",
                  "<draw:path draw:style-name=\"gr1\" svg:x=\"1cm\" svg:y=\"2cm\" svg:width=\"17.5cm\" "
                  "svg:height=\"0.5cm\" svg:viewBox=\"0 0 17500 500\" svg:d=\"" +
                      d + "\"/>");
    // There is one record per frame, and each holds its hole as a second piece, hence an M in
    // every path.
    ASSERT_EQ(doc.ObjectCount, 30);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_NE(std::string_view(object(k).path).find('M'), std::string_view::npos) << k;
    }
    // At 1000 units to the centimetre, the first frame spans 1 to 1.5 cm across (about 28 to 42
    // points) and its hole 1.2 to 1.3 cm (about 34 to 37). The pixel columns 29 and 35 are read
    // against these ranges.
    render(1);
    EXPECT_TRUE(near(page_pixel(29, 63), Rgba{255, 0, 0, 255}, 10)) << "the first frame";
    EXPECT_TRUE(near(page_pixel(35, 63), OpaqueWhite, 10)) << "its hole";
}

// The view box origin is subtracted first. With -50 -50 100 100 over 2 cm, the point (0, -50) maps
// to (1 cm, 0) = (28, 0), and (50, 50) maps to (56, 56).
TEST_F(OdgElements, PolygonsInTheirViewBox)
{
    import_shapes("", "<draw:polygon svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"2cm\" svg:height=\"2cm\" "
                      "svg:viewBox=\"-50 -50 100 100\" draw:points=\"0,-50 50,50 -50,50\"/>");
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(object(1).path), "28L 0-,56L 56-,0L 56-,");
    EXPECT_FLOAT_EQ(object(1).width, 56.692913f);
}

// The 150 entries exceed PointListSize, so the path is cut after the last entry that fits whole
// and still ends with a comma. The loss is reported as a notice about point lists, not as an
// error.
TEST_F(OdgElements, ALongPointListEndsWithTheLastWholeEntry)
{
    std::string points;
    for (int k = 0; k < 150; ++k) {
        points += std::to_string(k * 100) + "," + std::to_string(k * 50) + " ";
    }
    import_shapes("", "<draw:polyline svg:x=\"0cm\" svg:y=\"0cm\" draw:points=\"" + points + "\"/>");
    const std::string_view path = text_of(object(1).path);
    EXPECT_LT(path.size(), PointListSize);
    EXPECT_EQ(path.back(), ',');
    EXPECT_TRUE(log_.errors.empty()) << "what an import left out is no error";
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_NE(log_.notices[0].find("point lists"), std::string::npos);
    EXPECT_EQ(log_.notices[0].find("Error"), std::string::npos) << log_.notices[0];
}

// The notice of what was left out speaks of the new drawing: when it comes, the page shows that
// drawing, not the one it replaced.
TEST_F(OdgElements, TheNoticeComesOnceTheNewDrawingIsShown)
{
    // The old rectangle must show before the import; without it, the ink check inside the notice
    // hook would prove nothing.
    add_rectangle(300, 300, 200, 200);
    render();
    ASSERT_FALSE(ink_box(300, 300, 501, 501).empty()) << "the old drawing is on the page";
    // The spy view draws the page while the import runs. It lives in this stack frame, so
    // door_.view is set back to nullptr once the import is done.
    SpyPageView view(doc, ed, page_image, work);
    door_.view = &view;
    bool old_drawing_shown = true;
    // The hook records the message and whether the old rectangle still has ink at the very moment
    // the notice arrives.
    door_.calls.show_notice = [&](const std::string& message) {
        log_.notices.push_back(message);
        old_drawing_shown = !ink_box(300, 300, 501, 501).empty();
    };
    std::string points;
    for (int k = 0; k < 150; ++k) {
        points += std::to_string(k * 100) + "," + std::to_string(k * 50) + " ";
    }
    import_shapes("", "<draw:polyline svg:x=\"0cm\" svg:y=\"0cm\" svg:width=\"2cm\" svg:height=\"1cm\" "
                      "draw:points=\"" +
                          points + "\"/>");
    door_.view = nullptr;
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_FALSE(old_drawing_shown) << "the notice came over the drawing it replaced";
}

// Coordinates, radii and turns of a hostile file stop at their fields' range.
TEST_F(OdgElements, HugeNumbersStopAtTheirFieldsRange)
{
    // Lengths of 1e30 cm, points of 3e38 and radii of 1e10 cm stop at their limits: MaxOdgLength
    // for positions and extents, and 1000000 in paths and corner radii.
    import_shapes("", "<draw:polyline svg:x=\"1e30cm\" svg:y=\"-1e30cm\" "
                      "draw:points=\"0,0 3e38,-3e38 1e10,5\"/>"
                      "<draw:rect svg:width=\"1e10cm\" svg:height=\"1cm\" "
                      "draw:corner-radius=\"1e10cm\" draw:transform=\"rotate (3e38) translate "
                      "(1e30cm -1e30cm)\"/>"
                      "<draw:line svg:x1=\"1e20cm\" svg:y1=\"0cm\" svg:x2=\"-1e20cm\" svg:y2=\"1cm\"/>");
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_FLOAT_EQ(object(1).x, MaxOdgLength);
    EXPECT_FLOAT_EQ(object(1).y, -MaxOdgLength);
    // Each y counts from the topmost point, -3e38. The first point's y would therefore be 3e38 and
    // stops at 1000000, as does the second point's x.
    EXPECT_EQ(text_of(object(1).path).substr(0, 22), "0L 1000000_,1000000L 0");
    const ObjectRecord& rect = object(2);
    EXPECT_EQ(rect.corner_radius, 1000000);
    EXPECT_FLOAT_EQ(rect.extent_x, MaxOdgLength);
    // A turn of 3e38 radians only has to come out finite and between 0 and 720 degrees.
    EXPECT_TRUE(std::isfinite(rect.angle));
    EXPECT_GE(rect.angle, 0.0f);
    EXPECT_LE(rect.angle, 720.0f);
    EXPECT_TRUE(std::isfinite(rect.x));
    EXPECT_TRUE(std::isfinite(rect.y));
    // The line's ends stop at plus and minus 1000000, and its second y is 1 cm, or 28 points.
    EXPECT_EQ(text_of(object(3).path), "1000000L 0_,-1000000L 28_");
}

// A line's path holds its two ends in absolute whole points, with no comma after the last. Its
// corner is the smaller x and y (28, 28). Its width and height are the distances between the cut
// ends: 85 - 28 = 57 and 56 - 28 = 28.
TEST_F(OdgElements, Lines)
{
    import_shapes("", "<draw:line svg:x1=\"1cm\" svg:y1=\"2cm\" svg:x2=\"3cm\" svg:y2=\"1cm\"/>"
                      "<draw:line svg:x1=\"-3cm\" svg:y1=\"0cm\" svg:x2=\"-1cm\" svg:y2=\"0cm\"/>");
    ASSERT_EQ(doc.ObjectCount, 2);
    const ObjectRecord& line = object(1);
    EXPECT_EQ(words(line), "poly");
    EXPECT_EQ(text_of(line.path), "28L 56_,85L 28_");
    EXPECT_FLOAT_EQ(line.x, 28.0f);
    EXPECT_FLOAT_EQ(line.y, 28.0f);
    EXPECT_FLOAT_EQ(line.extent_x, 28.0f);
    EXPECT_FLOAT_EQ(line.extent_y, 28.0f);
    EXPECT_FLOAT_EQ(line.width, 57.0f);
    EXPECT_FLOAT_EQ(line.height, 28.0f);
    EXPECT_EQ(odg.ImportMode, 1);
    // Cutting goes toward zero: -3 cm is -85.04 points and becomes -85, and -1 cm becomes -28,
    // which gives the width -28 - (-85) = 57.
    EXPECT_FLOAT_EQ(object(2).x, -85.0f);
    EXPECT_FLOAT_EQ(object(2).width, 57.0f);
}

// A custom shape is the record kind that draws it, or a closed polyline of its outline, curves
// and arcs in straight steps, or else (told) its bounding rectangle: never a star it is not.
TEST_F(OdgElements, CustomShapesBecomeTheKindThatDrawsThem)
{
    const char* const Square = "M 0 0 L 21600 0 21600 21600 0 21600 Z N";
    const char* const Triangle = "M 10800 0 L 0 21600 21600 21600 Z N";
    // Each case puts a custom shape of the given type into a box of the given size over a
    // 21600-unit view box, with equation f0 = $0. In the diamond case the modifier 10800 makes ?f0
    // half of 21600, so x is 1.5 cm = 42 and y is 1 cm = 28. In the ooxml-rect case logwidth
    // reaches the full 3 cm, 85 points.
    const struct {
        const char* type;
        const char* box;       // svg:width and svg:height in cm
        const char* geometry;  // further attributes of the geometry
        const char* word;
        int kind;
        const char* path;  // nullptr: a curve's steps, not checked one by one
        bool boxed;        // drawn as its box, and the user told so
    } cases[] = {
        {"rectangle", "3 2", Square, "rechteck", 0, "-", false},
        {"ellipse", "3 2", "", "elipse", 0, "-", false},
        {"ellipse", "2 2", "", "kreis", 0, "-", false},
        {"isosceles-triangle", "3 2", Triangle, "customshape", 8, "-", false},
        // no geometry to hold against the kind: the kind
        {"star5", "3 2", "", "customshape", 1, "-", false},
        {"heart", "3 2", "draw:enhanced-path=\"M 10800 21600 C 0 0 0 0 10800 5000 Z N\"", "customshape", 14, "-",
         false},
        // a preset whose kind draws another outline in this box: its own outline
        {"isosceles-triangle", "3 2", "draw:enhanced-path=\"M 0 0 L 21600 10800 0 21600 Z N\"", "poly", 0,
         "0L 0-,85L 28-,0L 56-,", false},
        // a type without a kind: the outline of straight steps, in formulas
        {"diamond", "3 2", "draw:modifiers=\"10800\" draw:enhanced-path=\"M ?f0 0 L 21600 ?f0 ?f0 21600 0 ?f0 Z N\"",
         "poly", 0, "42L 0-,85L 28-,42L 56-,0L 28-,", false},
        // curves, arcs and quadrants: their outline in steps
        {"ring", "3 2", "draw:enhanced-path=\"U 10800 10800 10800 10800 0 360 Z N\"", "poly", 0, nullptr, false},
        {"non-primitive", "3 2", "draw:enhanced-path=\"M 0 0 C 21600 0 21600 21600 0 21600 Z N\"", "poly", 0, nullptr,
         false},
        {"flowchart-terminator", "3 2",
         "draw:enhanced-path=\"M 3470 21600 X 0 10800 3470 0 L 18130 0 X 21600 10800 "
         "18130 21600 Z N\"",
         "poly", 0, nullptr, false},
        // a path in hundredths of a millimetre of the shape's own size, as Office shapes count
        {"ooxml-rect", "3 2",
         "svg:viewBox=\"0 0 0 0\" draw:enhanced-path=\"M 0 0 L logwidth 0 logwidth logheight "
         "0 logheight Z N\"",
         "poly", 0, "0L 0-,85L 0-,85L 56-,0L 56-,", false},
        // no outline at all and no kind: the bounding rectangle; no type either: only the text
        {"mso-spt100", "3 2", "", "rechteck", 0, "-", true},
        {"non-primitive", "3 2", "", "rechteck", 0, "-", false},
        // Fontwork: its letters in one line, its path not drawn
        {"fontwork-plain-text", "3 2", "draw:text-path=\"true\" draw:enhanced-path=\"M 0 0 L 21600 0 N\"", "rechteck",
         0, "-", false},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // cut_text splits the box on the space, so "3 2" gives a width of 3 cm and a height of 2
        // cm.
        const std::vector<std::string> box = cut_text(c.box, ' ');
        import_shapes("", std::string("<draw:custom-shape svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"") + box[0] +
                              "cm\" svg:height=\"" + box[1] +
                              "cm\"><text:p>Hi</text:p>"
                              "<draw:enhanced-geometry svg:viewBox=\"0 0 21600 21600\" draw:type=\"" +
                              c.type + "\" " + c.geometry +
                              "><draw:equation draw:name=\"f0\" "
                              "draw:formula=\"$0 \"/></draw:enhanced-geometry></draw:custom-shape>");
        // the shape, and its text in a frame of its own
        ASSERT_EQ(doc.ObjectCount, 2) << c.type;
        const ObjectRecord& shape = object(1);
        EXPECT_EQ(words(shape), c.word) << c.type << " " << c.geometry;
        EXPECT_EQ(shape.shape_kind, c.kind) << c.type;
        if (c.path != nullptr) {
            EXPECT_EQ(text_of(shape.path), c.path) << c.type << " " << c.geometry;
        } else {
            EXPECT_GT(text_of(shape.path).size(), 60u) << c.type << ": the curve in many steps";
        }
        // The text "Hi" is a record of its own after the shape, so it is read over all records
        // from the first.
        EXPECT_EQ(shown_text(1, doc.ObjectCount), "Hi");
        // Whichever of width (outlines) or extent_x (boxes) the record uses, the larger one equals
        // the box width: 3 x 28.346457 = 85.04 points.
        EXPECT_FLOAT_EQ(std::max(shape.width, shape.extent_x), std::stof(box[0]) * 28.346457f) << c.type;
        // Only the mso-spt100 case sets shapes_as_boxes, the note that tells the user.
        EXPECT_EQ(odg.ImportNotes.shapes_as_boxes, c.boxed) << c.type;
        // Only the two shapes kept as text alone may have neither fill nor stroke; every other
        // case must draw something.
        const bool invisible = shape.fill_kind == 0 && shape.stroke_kind == 0;
        const bool only_text = (c.type == std::string("non-primitive") && c.geometry[0] == '\0') ||
                               c.type == std::string("fontwork-plain-text");
        EXPECT_EQ(invisible, only_text) << c.type;
    }
}

// The right triangle keeps kind 7 and its horizontal mirroring. The mirrored right arrow comes out
// as kind 11 with mirror_h cleared. For the round rectangle, modifier 3600 is a sixth of 21600.
TEST_F(OdgElements, CustomShapesKeepTheirMirroringAndRoundCorners)
{
    import_shapes("", "<draw:custom-shape svg:width=\"4cm\" svg:height=\"2cm\"><draw:enhanced-geometry "
                      "svg:viewBox=\"0 0 21600 21600\" draw:type=\"right-triangle\" "
                      "draw:mirror-horizontal=\"true\" draw:enhanced-path=\"M 0 0 L 21600 21600 0 21600 0 0 Z N\"/>"
                      "</draw:custom-shape>"
                      // a right arrow is the left arrow mirrored; mirrored again it points left
                      "<draw:custom-shape svg:width=\"4cm\" svg:height=\"2cm\"><draw:enhanced-geometry "
                      "svg:viewBox=\"0 0 21600 21600\" draw:type=\"right-arrow\" draw:mirror-horizontal=\"true\" "
                      "draw:modifiers=\"16200 5400\" draw:enhanced-path=\"M 0 ?f1 L ?f0 ?f1 ?f0 0 21600 10800 "
                      "?f0 21600 ?f0 ?f2 0 ?f2 Z N\"><draw:equation draw:name=\"f0\" draw:formula=\"$0 \"/>"
                      "<draw:equation draw:name=\"f1\" draw:formula=\"$1 \"/><draw:equation draw:name=\"f2\" "
                      "draw:formula=\"21600-$1 \"/></draw:enhanced-geometry></draw:custom-shape>"
                      "<draw:custom-shape svg:width=\"6cm\" svg:height=\"3cm\"><draw:enhanced-geometry "
                      "svg:viewBox=\"0 0 21600 21600\" draw:type=\"round-rectangle\" draw:modifiers=\"3600\"/>"
                      "</draw:custom-shape>");
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_EQ(object(1).shape_kind, 7);
    EXPECT_EQ(object(1).mirror_h, 1);
    EXPECT_EQ(object(1).mirror_v, 0);
    EXPECT_EQ(words(object(2)), "customshape");
    EXPECT_EQ(object(2).shape_kind, 11);
    EXPECT_EQ(object(2).mirror_h, 0);
    EXPECT_EQ(words(object(3)), "rechteck");
    EXPECT_EQ(object(3).corner_radius, 14);  // a sixth of 3 cm
}

// fill_kind 4 marks a picture fill. Its path is the document folder joined with the reference and
// made canonical, and it is the one picture the import logs.
TEST_F(OdgElements, FramesWithPicturesAndTextBoxes)
{
    import_shapes("", "<draw:frame svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"2cm\" svg:height=\"2cm\">"
                      "<draw:image xlink:href=\"Pictures/a.png\" xlink:type=\"simple\"><text:p/>"
                      "</draw:image></draw:frame>"
                      "<draw:frame svg:x=\"1cm\" svg:y=\"4cm\" svg:width=\"5cm\" svg:height=\"2cm\">"
                      "<draw:text-box><text:p>Hallo</text:p><text:p>Welt</text:p></draw:text-box>"
                      "</draw:frame>"
                      "<draw:frame svg:x=\"0cm\" svg:y=\"0cm\"><draw:object xlink:href=\"./Object 1\"/>"
                      "</draw:frame>"
                      "<draw:frame svg:x=\"0cm\" svg:y=\"0cm\"><draw:image draw:mime-type=\"image/png\" "
                      "xlink:href=\"../../outside.png\"/></draw:frame>");
    // the embedded object is nothing the program can draw: no record for it
    // the text box's two lines are two frames
    ASSERT_EQ(doc.ObjectCount, 4);
    const ObjectRecord& picture = object(1);
    EXPECT_EQ(words(picture), "bild");
    EXPECT_EQ(picture.fill_kind, 4);
    EXPECT_EQ(std::filesystem::path(text_of(picture.fill_picture)),
              std::filesystem::weakly_canonical(std::filesystem::path(folder_) / "Pictures/a.png"));
    EXPECT_FLOAT_EQ(picture.extent_x, 56.692913f);
    ASSERT_EQ(log_.pictures.size(), 1u);
    EXPECT_EQ(log_.pictures[0], text_of(picture.fill_picture));

    const ObjectRecord& box = object(2);
    EXPECT_EQ(words(box), "rechteck");
    EXPECT_EQ(shown_text(2, 3), "Hallo\nWelt");
    EXPECT_EQ(box.page, 1);
    EXPECT_EQ(object(3).page, 1);

    // a picture reference out of the document is not followed
    EXPECT_EQ(words(object(4)), "bild");
    EXPECT_EQ(text_of(object(4).fill_picture), "-");
    // PictureCount is expected to be 2, one per bild record, although only one file was logged.
    EXPECT_EQ(doc.PictureCount, 2);
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_NE(log_.notices[0].find("Pictures outside"), std::string::npos);
}

// Closing draw:page and opening another moves the following elements to the next page number. The
// circle's 2 cm corner is 56.69 points, cut to 56.
TEST_F(OdgElements, PagesAndEmptyElements)
{
    import_shapes("", "<draw:rect svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"1cm\" svg:height=\"1cm\"/>"
                      "<draw:circle svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"1cm\" svg:height=\"1cm\"/>"
                      "</draw:page><draw:page draw:name=\"page2\">"
                      "<draw:ellipse svg:x=\"3cm\" svg:y=\"3cm\" svg:width=\"1cm\" svg:height=\"1cm\"/>"
                      "</draw:page><draw:page draw:name=\"page3\"><draw:path svg:d=\"M 0 0\"/>");
    // one record per element, each with its own attributes, on the right page
    ASSERT_EQ(doc.ObjectCount, 4);
    EXPECT_EQ(words(object(1)), "rechteck");
    EXPECT_FLOAT_EQ(object(1).x, 28.0f);
    EXPECT_EQ(object(1).page, 1);
    EXPECT_EQ(words(object(2)), "kreis");
    EXPECT_FLOAT_EQ(object(2).x, 56.0f);
    EXPECT_EQ(object(2).page, 1);
    EXPECT_EQ(words(object(3)), "elipse");
    EXPECT_EQ(object(3).page, 2);
    EXPECT_EQ(words(object(4)), "path");
    EXPECT_EQ(object(4).page, 3);
}

// MaxObjects + 5 rectangles are offered, each with x = k % 20 mm. The last one kept, k =
// MaxObjects - 1, sits at 51 points, which is 18 mm cut. So (MaxObjects - 1) % 20 is 18, as it is
// with the 999 the notice names.
TEST_F(OdgElements, TheThousandthObjectIsRefusedAndTheRestStays)
{
    std::string shapes;
    for (int k = 0; k < MaxObjects + 5; ++k) {
        shapes += "<draw:rect svg:x=\"" + std::to_string(k % 20) +
                  "mm\" svg:y=\"1cm\" "
                  "svg:width=\"1cm\" svg:height=\"1cm\"/>";
    }
    import_shapes("", shapes);
    EXPECT_EQ(doc.ObjectCount, MaxObjects);
    EXPECT_FLOAT_EQ(object(MaxObjects).x, 51.0f);
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_NE(log_.notices[0].find("999"), std::string::npos);
}

// The objects of a master page count against the table like the page's own: those that find no
// room are left out, and the user is told from which page on.
TEST_F(OdgElements, MasterPageObjectsBeyondTheTableAreLeftOutAndTold)
{
    // Master A holds one rectangle and the first page holds MaxObjects - 1 of its own, so together
    // they fill the table exactly. Master B and both shapes of page 2 find no room.
    const std::string masters =
        "<office:master-styles>"
        "<style:master-page style:name=\"A\"><draw:rect svg:x=\"1cm\" svg:width=\"1cm\"/></style:master-page>"
        "<style:master-page style:name=\"B\"><draw:rect svg:x=\"2cm\" svg:width=\"1cm\"/>"
        "</style:master-page></office:master-styles>";
    std::string styles = odg_styles("");
    styles.insert(styles.find("</office:document-styles>"), masters);
    std::string first_page;
    for (int k = 0; k < MaxObjects - 1; ++k) {
        first_page += "<draw:rect svg:x=\"3cm\" svg:width=\"1cm\"/>";
    }
    std::string content = odg_content("", first_page + "</draw:page><draw:page draw:master-page-name=\"B\">"
                                                       "<draw:rect svg:x=\"4cm\"/><draw:rect svg:x=\"5cm\"/>");
    const std::string first = "<draw:page draw:name=\"page1\"";
    // odg_content names the first page page1, and the master attribute is spliced into that page's
    // opening tag.
    content.replace(content.find(first), first.size(), first + " draw:master-page-name=\"A\"");
    import_members(content, styles);
    ASSERT_EQ(doc.ObjectCount, MaxObjects);
    // Master objects come before the page's own: object 1 is master A's at 1 cm, and the last is
    // page 1's own at 3 cm, cut to 85 points.
    EXPECT_FLOAT_EQ(object(1).x, 28.0f) << "master A beneath page 1";
    EXPECT_FLOAT_EQ(object(MaxObjects).x, 85.0f);
    EXPECT_EQ(object(MaxObjects).page, 1);
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_NE(log_.notices[0].find("those of page 2"), std::string::npos) << log_.notices[0];
}

// What LibreOffice does not draw on a page: a presentation's placeholders on its master page
// (titles, footers, numbers) and the notes of a page.
TEST_F(OdgElements, PlaceholdersOfAMasterAndNotesOfAPageAreNotDrawn)
{
    // The master holds a footer placeholder, a rectangle and notes, and the page holds a rectangle
    // and notes. Only the two rectangles stay: the master's, marked all_pages, and the page's at 2
    // cm, cut to 56.
    std::string styles = odg_styles("");
    styles.insert(styles.find("</office:document-styles>"),
                  "<office:master-styles><style:master-page style:name=\"M\">"
                  "<draw:frame presentation:class=\"footer\"><draw:text-box><text:p>footer</text:p>"
                  "</draw:text-box></draw:frame><draw:rect svg:x=\"1cm\"/>"
                  "<presentation:notes><draw:frame svg:x=\"7cm\"><draw:text-box><text:p>note</text:p>"
                  "</draw:text-box></draw:frame></presentation:notes></style:master-page>"
                  "</office:master-styles>");
    std::string content = odg_content("", "<draw:rect svg:x=\"2cm\"/><presentation:notes><draw:frame "
                                          "svg:x=\"8cm\"><draw:text-box><text:p>notes</text:p></draw:text-box>"
                                          "</draw:frame></presentation:notes>");
    const std::string first = "<draw:page draw:name=\"page1\"";
    content.replace(content.find(first), first.size(), first + " draw:master-page-name=\"M\"");
    import_members(content, styles);
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_FLOAT_EQ(object(1).x, 28.0f);
    EXPECT_EQ(object(1).all_pages, 1);
    EXPECT_FLOAT_EQ(object(2).x, 56.0f);
}

// Connectors that give no path (as older programs write them) run from their ends: a standard
// connector across, along and across again, the others straight.
TEST_F(OdgElements, ConnectorsWithoutAPathRunFromTheirEnds)
{
    // Ends at (1, 1) and (3, 2) cm give a 2 x 1 cm box. The standard connector goes across to half
    // the width, down, then across again: x 0, 28, 28, 56 against y 0, 0, 28, 28, relative to a
    // corner that keeps its fraction. The line connector runs straight from (0, 0) to (56, 28),
    // and its label becomes a third record.
    const std::string ends = "svg:x1=\"1cm\" svg:y1=\"1cm\" svg:x2=\"3cm\" svg:y2=\"2cm\"";
    import_shapes("", "<draw:connector " + ends + "/><draw:connector draw:type=\"line\" " + ends +
                          "><text:p>label</text:p></draw:connector>");
    ASSERT_EQ(doc.ObjectCount, 3);
    EXPECT_EQ(words(object(1)), "poly");
    EXPECT_EQ(text_of(object(1).path), "0L 0_,28L 0_,28L 28_,56L 28_,");
    EXPECT_FLOAT_EQ(object(1).x, 28.346457f);
    EXPECT_EQ(text_of(object(2).path), "0L 0_,56L 28_,");
    EXPECT_EQ(words(object(3)), "rechteck");
    EXPECT_EQ(text_of(object(3).text_content), "label");
    // its first line where LibreOffice sets it: inside the padding at the top of the box
    EXPECT_NEAR(object(3).y, 28.346457f, 4.0f);
}

// A presentation's objects take their line, fill and text from their presentation style.
TEST_F(OdgElements, PresentationObjectsTakeTheirPresentationStyle)
{
    // The fill #f10d0c comes out with each 8-bit channel in the top byte of a 32-bit value, so
    // 0xF1 becomes 0xF1000000. A stroke of none gives a line width of 0, and 40pt text gives a
    // font size of 40.
    import_shapes("<style:style style:name=\"pr1\" style:family=\"presentation\"><style:graphic-properties "
                  "draw:stroke=\"none\" draw:fill=\"solid\" draw:fill-color=\"#f10d0c\"/>"
                  "<style:text-properties fo:font-size=\"40pt\"/></style:style>",
                  "<draw:polygon presentation:style-name=\"pr1\" svg:x=\"0cm\" svg:y=\"0cm\" "
                  "svg:width=\"2cm\" svg:height=\"2cm\" svg:viewBox=\"0 0 2000 2000\" "
                  "draw:points=\"0,0 2000,0 0,2000\"><text:p>Title</text:p></draw:polygon>");
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(object(1).fill_kind, 1);
    EXPECT_EQ(object(1).fill_rgb, (Rgb{0xF1000000u, 0x0D000000u, 0x0C000000u}));
    EXPECT_EQ(object(1).line_width, 0);
    EXPECT_EQ(object(1).font_size, 40);
}

// A second import replaces the first: the rectangle is gone, and an empty page leaves ObjectCount
// at 0 with no error.
TEST_F(OdgElements, ADocumentWithoutDrawingsIsEmpty)
{
    import_shapes("", "<draw:rect svg:x=\"1cm\"/>");
    ASSERT_EQ(doc.ObjectCount, 1);
    import_shapes("", "");
    EXPECT_EQ(doc.ObjectCount, 0);
    EXPECT_TRUE(log_.errors.empty());
}

// The import reports progress once per XML element, n entries in all, starting at 0. Entry k
// reports 100 / n * k in floats, cut to an int, so the values never fall and never reach 100.
TEST_F(OdgElements, TheGaugeRisesOverTheElements)
{
    std::string shapes;
    for (int k = 0; k < 50; ++k) {
        shapes += "<draw:rect svg:x=\"1cm\"/>";
    }
    import_shapes("", shapes);
    const int n = odg.XmlElementCount;
    ASSERT_EQ(static_cast<int>(log_.progress.size()), n);
    EXPECT_EQ(log_.progress.front(), 0);
    const int half = n / 2;
    EXPECT_EQ(log_.progress[half], static_cast<int>(100.0f / static_cast<float>(n) * static_cast<float>(half)));
    EXPECT_LT(log_.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(log_.progress.begin(), log_.progress.end()));
}

}  // namespace
}  // namespace tivaro::test

namespace tivaro::test {
namespace {

// A presentation master's footer and page-number placeholders show on the pages whose style asks
// for them, with that page's footer text and number; its title placeholder shows nowhere.
TEST_F(OdgElements, PresentationFootersAndNumbersShowWhereThePageAsksForThem)
{
    // Builds an 8 x 1 cm placeholder frame of the given presentation class, 27 cm down, whose text
    // box holds the given markup.
    const auto frame = [](const char* kind, const char* x, const char* text) {
        return std::string("<draw:frame presentation:style-name=\"pr1\" presentation:class=\"") + kind + "\" svg:x=\"" +
               x + "\" svg:y=\"27cm\" svg:width=\"8cm\" svg:height=\"1cm\"><draw:text-box><text:p>" + text +
               "</text:p></draw:text-box></draw:frame>";
    };
    // Master M carries a footer, a page number and a title. Page 1 (dp1) asks for the footer and
    // the number, page 2 (dp2) for the number only, and both name the footer declaration ftr1.
    const std::string masters = "<office:master-styles><style:master-page style:name=\"M\">" +
                                frame("footer", "1cm", "<presentation:footer/>") +
                                frame("page-number", "12cm", "<text:page-number>&lt;number&gt;</text:page-number>") +
                                frame("title", "1cm", "Click to add Title") +
                                "</style:master-page></office:master-styles>";
    std::string styles = odg_styles("");
    styles.insert(styles.find("</office:document-styles>"), masters);
    const std::string page_styles =
        "<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "presentation:display-footer=\"true\" presentation:display-page-number=\"true\"/></style:style>"
        "<style:style style:name=\"dp2\" style:family=\"drawing-page\"><style:drawing-page-properties "
        "presentation:display-footer=\"false\" presentation:display-page-number=\"true\"/></style:style>";
    std::string content =
        odg_content(page_styles, "</draw:page><draw:page draw:name=\"page2\" draw:style-name=\"dp2\" "
                                 "draw:master-page-name=\"M\" presentation:use-footer-name=\"ftr1\">");
    const std::string first = "<draw:page draw:name=\"page1\"";
    // The footer declaration goes before the first page, and the page gets its style, master and
    // footer name in its opening tag.
    content.replace(content.find(first), first.size(),
                    "<presentation:footer-decl presentation:name=\"ftr1\">Our maps</presentation:footer-decl>" + first +
                        " draw:style-name=\"dp1\" draw:master-page-name=\"M\" presentation:use-footer-name=\"ftr1\"");
    import_members(content, styles);
    // The vector is indexed by page number, so slot 0 stays unused; the checks below keep every
    // page at 1 or 2.
    std::vector<std::string> shown[3];
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        ASSERT_GE(object(k).page, 1);
        ASSERT_LE(object(k).page, 2);
        // Placeholders become records on each page that shows them, rather than one record marked
        // for all pages.
        EXPECT_EQ(object(k).all_pages, 0) << k;
        shown[object(k).page].emplace_back(text_of(object(k).text_content));
        if (text_of(object(k).text_content) == "2") {
            // a presentation object's text has no padding unless its style gives it one
            EXPECT_NEAR(object(k).x + 4.0f, 12.0f * 28.346457f, 0.5f);
        }
    }
    EXPECT_EQ(shown[1], (std::vector<std::string>{"Our maps", "1"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"2"}));
    EXPECT_TRUE(log_.errors.empty());
}

}  // namespace
}  // namespace tivaro::test

namespace tivaro::test {
namespace {

// The members of a one-page drawing on an A4 master whose page is filled with the hatch named
// "H" over pale yellow; more_styles are further automatic styles of its shapes.
struct DrawingMembers {
    // The content member, built by odg_content with the drawing-page style dp1 and any further
    // styles.
    std::string content;
    // The styles member, built by odg_styles from the hatch, with the A4 layout and master M
    // inserted.
    std::string styles;
};

// dp1 fills the page with hatch H drawn solid over #ffffa6, and the first page takes dp1 and
// master M, whose layout PM1 is 21 x 29.7 cm.
DrawingMembers hatched_page(const std::string& hatch, const std::string& more_styles, const std::string& shapes)
{
    const std::string masters =
        "<office:automatic-styles><style:page-layout style:name=\"PM1\"><style:page-layout-properties "
        "fo:page-width=\"21cm\" fo:page-height=\"29.7cm\"/></style:page-layout></office:automatic-styles>"
        "<office:master-styles><style:master-page style:name=\"M\" style:page-layout-name=\"PM1\"/>"
        "</office:master-styles>";
    DrawingMembers members{
        odg_content("<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
                    "draw:fill=\"hatch\" draw:fill-hatch-name=\"H\" draw:fill-hatch-solid=\"true\" "
                    "draw:fill-color=\"#ffffa6\"/></style:style>" +
                        more_styles,
                    shapes),
        odg_styles(hatch)};
    // The masters go in just before the closing tag of the styles document, after whatever
    // odg_styles wrote.
    members.styles.insert(members.styles.find("</office:document-styles>"), masters);
    const std::string first = "<draw:page draw:name=\"page1\"";
    members.content.replace(members.content.find(first), first.size(),
                            first + " draw:style-name=\"dp1\" draw:master-page-name=\"M\"");
    return members;
}

// A hatch over a colour: a page-sized rectangle of the colour, then the hatch's lines over it,
// turning back outside the page.
TEST_F(OdgElements, AHatchOverAColourDrawsBoth)
{
    // A double hatch with 1 cm spacing at rotation 0 crosses horizontal and vertical lines.
    const DrawingMembers members = hatched_page("<draw:hatch draw:name=\"H\" draw:style=\"double\" "
                                                "draw:color=\"#c9211e\" draw:distance=\"1cm\" draw:rotation=\"0\"/>",
                                                "", "");
    import_members(members.content, members.styles);
    // The page needs at least the colour rectangle and one hatch line.
    ASSERT_GE(doc.ObjectCount, 3);
    EXPECT_EQ(words(object(1)), "rechteck");
    EXPECT_EQ(object(1).fill_kind, 1);
    EXPECT_EQ(object(1).fill_rgb, (Rgb{0xFF000000u, 0xFF000000u, 0xA6000000u}));
    // Every record after the first is a hatch line in #c9211e.
    for (int k = 2; k <= doc.ObjectCount; ++k) {
        EXPECT_EQ(words(object(k)), "poly") << k;
        EXPECT_EQ(object(k).line_rgb, (Rgb{0xC9000000u, 0x21000000u, 0x1E000000u})) << k;
        EXPECT_EQ(text_of(object(k).path).find('-'), std::string_view::npos) << "open, and no point off the list";
    }
    ed.HideRuler = true;
    render(1);
    save_page_png("odg_hatch_over_colour");
    EXPECT_TRUE(near(page_pixel(14, 14), Rgba{255, 255, 166, 255}, 10)) << "the colour between the lines";
    // the lines lie on whole points: 1 cm is 28 points, half in each pixel row or column
    EXPECT_LT(std::min(page_pixel(14, 27).g, page_pixel(14, 28).g), 170) << "a horizontal line 1 cm down";
    EXPECT_LT(std::min(page_pixel(27, 14).g, page_pixel(28, 14).g), 170) << "a vertical line 1 cm in";
    EXPECT_TRUE(near(page_pixel(1, 1), Rgba{255, 255, 166, 255}, 10)) << "no turn of a line on the page";
}

// What the import could not keep is told in its one notice: a page's hatch whose lines lie no
// distance apart (its colour beneath stays), and a text larger than a text takes (it stays, at
// the largest size).
TEST_F(OdgElements, HatchesAndTextSizesLeftOutAreTold)
{
    const DrawingMembers members =
        hatched_page("<draw:hatch draw:name=\"H\" draw:style=\"single\" draw:color=\"#c9211e\" draw:distance=\"0cm\" "
                     "draw:rotation=\"0\"/>",
                     "<style:style style:name=\"P1\" style:family=\"paragraph\">"
                     "<style:text-properties fo:font-size=\"1e9pt\"/></style:style>",
                     "<draw:rect draw:text-style-name=\"P1\" svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"2cm\" "
                     "svg:height=\"1cm\"><text:p>Big</text:p></draw:rect>");
    import_members(members.content, members.styles);
    ASSERT_GE(doc.ObjectCount, 2);
    EXPECT_EQ(object(1).fill_kind, 1) << "the colour beneath the hatch";
    bool big_text = false;
    // The text "Big" may sit in a record of its own, so all records are searched.
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        big_text = big_text || (text_of(object(k).text_content) == "Big" && object(k).font_size == MaxFontSize);
    }
    EXPECT_TRUE(big_text) << "the text stays, at the largest size";
    // One notice names both losses, the hatch and the text size; the 1e9pt size stops at
    // MaxFontSize.
    ASSERT_EQ(log_.notices.size(), 1u);
    EXPECT_NE(log_.notices[0].find("Hatches whose lines lie less than half a point apart\nwere left out."),
              std::string::npos)
        << log_.notices[0];
    EXPECT_NE(log_.notices[0].find("Some texts were 32767 points or larger"), std::string::npos) << log_.notices[0];
}

// A table's cells stand where its columns and rows put them: a cell spanning two columns as wide
// as both (the cell it covers draws nothing), columns without a width sharing what the frame
// leaves; each cell filled and bordered by its style, with its own words.
TEST_F(OdgElements, TableCellsByTheirColumnsRowsAndSpans)
{
    // co1 makes the first column 2 cm wide; the second column has no width and gets what the 6 cm
    // frame leaves, 4 cm. ro1 makes each row 1 cm high. ce1 fills red with a 2pt blue border and
    // is the default cell style of the first row only.
    const std::string styles =
        "<style:style style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties "
        "style:column-width=\"2cm\"/></style:style>"
        "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties "
        "style:row-height=\"1cm\"/></style:style>"
        "<style:style style:name=\"ce1\" style:family=\"table-cell\"><loext:graphic-properties draw:fill=\"solid\" "
        "draw:fill-color=\"#ff0000\"/><style:paragraph-properties fo:border=\"2pt solid #0000ff\"/></style:style>";
    const std::string shapes =
        "<draw:frame svg:x=\"1cm\" svg:y=\"2cm\" svg:width=\"6cm\" svg:height=\"2cm\"><table:table>"
        "<table:table-column table:style-name=\"co1\"/><table:table-column/>"
        "<table:table-row table:style-name=\"ro1\" table:default-cell-style-name=\"ce1\">"
        "<table:table-cell table:number-columns-spanned=\"2\"><text:p>Wide</text:p></table:table-cell>"
        "<table:covered-table-cell/></table:table-row>"
        "<table:table-row table:style-name=\"ro1\"><table:table-cell><text:p>Left</text:p></table:table-cell>"
        "<table:table-cell><text:p>Right</text:p></table:table-cell></table:table-row>"
        "</table:table><draw:image xlink:href=\"Pictures/TablePreview1.svm\"/></draw:frame>";
    import_shapes(styles, shapes);
    // Converts centimetres to points at 72 / 2.54.
    const auto cm = [](float v) { return v / 2.54f * 72.0f; };
    // the frame's corner in whole points, as every frame's
    int wide = 0;
    int left = 0;
    int right = 0;
    // The wide cell is found as the record with a solid fill, since only first-row cells take ce1
    // and the covered cell draws nothing.
    for (int k = 1; k <= doc.ObjectCount; ++k) {
        const std::string_view text = text_of(object(k).text_content);
        wide = object(k).fill_kind == 1 ? k : wide;
        left = text == "Left" ? k : left;
        right = text == "Right" ? k : right;
    }
    ASSERT_NE(wide, 0);
    EXPECT_FLOAT_EQ(object(wide).x, 28.0f);
    EXPECT_FLOAT_EQ(object(wide).y, 56.0f);
    // The spanned cell covers 2 + 4 = 6 cm, or 170.08 points.
    EXPECT_NEAR(object(wide).extent_x, cm(6), 0.1f) << "both columns";
    EXPECT_NEAR(object(wide).extent_y, cm(1), 0.1f);
    EXPECT_EQ(object(wide).fill_rgb, (Rgb{0xFF000000u, 0, 0}));
    EXPECT_EQ(object(wide).line_width, 2);
    EXPECT_EQ(object(wide).line_rgb, (Rgb{0, 0, 0xFF000000u}));
    ASSERT_NE(left, 0);
    ASSERT_NE(right, 0);
    // Left starts at the frame's left edge, and Right starts after the 2 cm first column.
    EXPECT_NEAR(object(right).x - object(left).x, cm(2), 0.5f) << "the first column 2 cm wide";
    EXPECT_NEAR(object(left).y - object(wide).y, cm(1), 3.0f) << "the second row under the first";
    EXPECT_EQ(object(left).fill_kind, 0) << "a cell without a style is not filled";
    EXPECT_EQ(shown_text(1, doc.ObjectCount), "Wide\nLeftRight");
    EXPECT_TRUE(log_.notices.empty()) << "the table's preview picture is no picture of the drawing";
}

// Objects on a layer that is not displayed are left out; those on shown layers stay.
TEST_F(OdgElements, ALayerThatIsNotDisplayedIsLeftOut)
{
    // layout is shown by default, Notes is not displayed, and Print is displayed on the printer.
    const std::string layers = "<draw:layer-set><draw:layer draw:name=\"layout\"/><draw:layer draw:name=\"Notes\" "
                               "draw:display=\"none\"/><draw:layer draw:name=\"Print\" draw:display=\"printer\"/>"
                               "</draw:layer-set>";
    import_members(odg_content("",
                               "<draw:rect draw:layer=\"Notes\" svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"1cm\" "
                               "svg:height=\"1cm\"/><draw:ellipse draw:layer=\"layout\" svg:x=\"3cm\" svg:y=\"1cm\" "
                               "svg:width=\"1cm\" svg:height=\"1cm\"/><draw:rect draw:layer=\"Print\" svg:x=\"5cm\" "
                               "svg:y=\"1cm\" svg:width=\"1cm\" svg:height=\"1cm\"/>"),
                   odg_styles(layers));
    // Only display none leaves an object out; the printer-only layer stays.
    ASSERT_EQ(doc.ObjectCount, 2);
    EXPECT_STREQ(object(1).type_word, "elipse");
    EXPECT_STREQ(object(2).type_word, "rechteck");
}

}  // namespace
}  // namespace tivaro::test
