#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/text_field.h"
#include "odg_test_support.h"

namespace tivaro::test {
namespace {

class OdgTextLayout : public OdgTest {
protected:
    // A text frame of the given box (in centimetres) and padding, with one paragraph in
    // Liberation Sans of the given size.
    void import_frame(const std::string& box, const std::string& padding, const std::string& size,
                      const std::string& text, const std::string& extra = "")
    {
        reset_document();
        ed.HideRuler = true;
        const std::string styles =
            "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties "
            "draw:fill=\"none\" draw:stroke=\"none\" fo:padding-top=\"" +
            padding + "\" fo:padding-bottom=\"" + padding + "\" fo:padding-left=\"" + padding +
            "\" fo:padding-right=\"" + padding + "\" " + extra +
            "/></style:style><style:style style:name=\"P1\" style:family=\"paragraph\"><style:text-properties "
            "fo:font-family=\"'Liberation Sans'\" fo:font-size=\"" +
            size + "\"/></style:style>";
        import_shapes(styles, "<draw:frame draw:style-name=\"gr1\" draw:text-style-name=\"P1\" " + box +
                                  "><draw:text-box><text:p>" + text + "</text:p></draw:text-box></draw:frame>");
        render(1);
    }
};

// A frame as tight around its line as LibreOffice makes it (the font's height, no padding): the
// first baseline stands the font's ascent below its top, and the descenders show whole.
TEST_F(OdgTextLayout, TheFirstBaselineIsWhereLibreOfficeSetsItAndNothingIsCutOff)
{
    import_frame("svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"10cm\" svg:height=\"1.46cm\"", "0cm", "36pt", "typography");
    save_page_png("odg_text_layout_tight_frame");
    ASSERT_EQ(doc.ObjectCount, 1);
    const ObjectRecord& frame = object(1);
    // Liberation Sans rises 0.905 of its size above the baseline
    const float baseline = 28.35f + 0.905f * 36.0f;
    EXPECT_NEAR(frame.y + 36.0f, baseline, 0.5f);
    EXPECT_GE(frame.y + frame.extent_y, baseline + 0.212f * 36.0f) << "the box holds the descent";
    EXPECT_NEAR(frame.x, 28.0f - 4.0f, 0.01f) << "its line starts at the frame's left edge (28, whole points)";
    const InkBox ink = ink_box(20, 10, 400, 100);
    EXPECT_GE(static_cast<float>(ink.bottom) - baseline, 6.5f) << "the tails of y, p and g: " << ink;
    EXPECT_LE(static_cast<float>(ink.top), baseline - 24.0f) << "the ascenders: " << ink;
}

// A paragraph wider than its frame is broken between words, every line within the room inside
// the padding; one word wider than the room is broken inside; a frame that grows with its text
// keeps its lines. A frame's wrap option changes nothing: LibreOffice's default style gives every
// shape "no-wrap", and its frames wrap all the same.
TEST_F(OdgTextLayout, ParagraphsWrapAtTheFramesWidthUnlessTheFrameGrows)
{
    const std::string box = "svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"6cm\" svg:height=\"3cm\"";
    const std::string words = "one two three four five six seven eight nine ten eleven";
    import_frame(box, "0.25cm", "12pt", words);
    const std::string set = shown_text(1, doc.ObjectCount);
    EXPECT_GT(std::count(set.begin(), set.end(), '\n'), 0) << set;
    std::string unwrapped = set;
    std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
    EXPECT_EQ(unwrapped, words);
    const InkBox ink = ink_box(20, 20, 595, 200);
    EXPECT_GE(ink.left, 34) << "the padding";
    EXPECT_LE(ink.right, 28 + 170 - 7) << "within the room inside the padding";

    import_frame(box, "0.25cm", "12pt", "Donaudampfschifffahrtsgesellschaftskapitaen");
    EXPECT_NE(shown_text(1, doc.ObjectCount).find('\n'), std::string::npos);
    EXPECT_LE(ink_box(20, 20, 595, 200).right, 28 + 170 - 7);

    import_frame(box, "0.25cm", "12pt", words, "draw:auto-grow-width=\"true\"");
    EXPECT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(object(1).text_content), words);
    import_frame(box, "0.25cm", "12pt", words, "fo:wrap-option=\"no-wrap\"");
    EXPECT_EQ(shown_text(1, doc.ObjectCount), set);
}

// A shape that grows with its text (a text box of a custom shape, as Office files and the SVG
// import make them) keeps its words whole on their line, however narrow its box.
TEST_F(OdgTextLayout, AShapeThatGrowsWithItsTextKeepsItsWordsWhole)
{
    const std::string styles =
        "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties draw:fill=\"none\" "
        "draw:stroke=\"none\" draw:auto-grow-width=\"true\"/></style:style><style:style style:name=\"P1\" "
        "style:family=\"paragraph\"><style:text-properties fo:font-family=\"'Liberation Sans'\" "
        "fo:font-size=\"14pt\"/></style:style>";
    import_shapes(styles, "<draw:custom-shape draw:style-name=\"gr1\" draw:text-style-name=\"P1\" svg:x=\"1cm\" "
                          "svg:y=\"1cm\" svg:width=\"1.2cm\" svg:height=\"0.8cm\"><text:p>fonts.conf in "
                          "/etc/fonts</text:p><draw:enhanced-geometry svg:viewBox=\"0 0 21600 21600\" "
                          "draw:type=\"rectangle\"/></draw:custom-shape>");
    EXPECT_EQ(shown_text(1, doc.ObjectCount), "fonts.conf in /etc/fonts");
}

// A line longer than a frame draws whole, in a frame that grows with it: the text stays in the
// frame's own record, placed where numbers can place it.
TEST_F(OdgTextLayout, ALineTooLongToDrawWholeStaysInItsFrame)
{
    std::string words;
    for (int k = 0; k < 80; ++k) {
        words += "word ";
    }
    import_frame("svg:x=\"1cm\" svg:y=\"1cm\" svg:width=\"6cm\" svg:height=\"3cm\"", "0.25cm", "12pt", words,
                 "draw:auto-grow-width=\"true\"");
    ASSERT_EQ(doc.ObjectCount, 1);
    EXPECT_EQ(text_of(object(1).text_content), words);
    EXPECT_TRUE(std::isfinite(object(1).x) && std::isfinite(object(1).y));
    EXPECT_FALSE(ink_box(20, 20, 595, 200).empty());
}

}  // namespace
}  // namespace tivaro::test
